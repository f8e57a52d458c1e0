#pragma once
/// Holds its body at the pose relative to connectedBody (or to the world when empty) that it
/// has when the joint is made. The two joined bodies do not collide with each other.
///   { "type": "FixedJoint", "connectedBody": "/Crane/Hook" }
#include "platform/Joint.h"

namespace ly {

class TypeRegistry;

class FixedJoint : public Joint {
public:
    /// Farthest apart (between the two nodes, in metres) that a fixed joint joins two bodies:
    /// beyond it the joint waits, since no weld across such a gap holds in the physics.
    static constexpr float kMaxReach = 15;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
