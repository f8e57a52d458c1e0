#pragma once
/// Keeps a two-piece strut (a hydraulic cylinder and its rod) aligned: after all frame updates
/// each end is turned to face the other, so the strut follows whatever moved its mounts.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class Node;
class TypeRegistry;

class KinematicP : public Behaviour {
public:
    Ref<Node> Stan_1; ///< one end (the cylinder)
    Ref<Node> Stan_2; ///< the other end (the rod)
    Vec3 _stan_1_pos; ///< held for the scene; nothing reads it
    Vec3 _stan_2_pos; ///< held for the scene; nothing reads it

    void onAfterFrame() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
