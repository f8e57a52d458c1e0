#pragma once
/// A capsule collider: a cylinder with hemispherical ends.
///   { "type": "CapsuleCollider", "radius": 0.25, "height": 1.8, "direction": "Y" }
#include "platform/Collider.h"

namespace ly {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;                       ///< m (> 0)
    float height = 2;                          ///< m, end to end including the caps (>= 2·radius)
    ColliderAxis direction = ColliderAxis::Y;  ///< the long axis

    static void registerType(TypeRegistry& r);
    float volume() const override;
};

} // namespace ly
