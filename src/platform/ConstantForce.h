#pragma once
/// Pushes the body it belongs to (the nearest body on its node or above) with a world-space
/// force and torque at every physics step, keeping it awake while either is non-zero.
///   { "type": "ConstantForce", "force": [0, 0.01, 0] }
#include "platform/Component.h"
#include "platform/Math.h"

namespace ly {

class TypeRegistry;

class ConstantForce : public Component {
public:
    Vec3 force;  ///< N, world space, through the centre of mass
    Vec3 torque; ///< N·m, world space

    static void registerType(TypeRegistry& r);

    void onEnable() override;
    void onDisable() override;
};

} // namespace ly
