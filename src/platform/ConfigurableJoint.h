#pragma once
/// A joint on a body's node with a motion mode per axis of its joint frame. The joint frame sits
/// at anchor in the body node's frame, with its x axis along axis and its y axis along
/// secondaryAxis (made square to axis). The connected anchor is where the anchor is, in the
/// connected body's frame (or the world), at the moment the joint is made or its connected
/// body changes: a new joint never snaps. The frame moves and turns with the body, so with x and
/// z locked and y limited the body hangs from the connected anchor like a pendulum whose length
/// is at most linearLimit.
///
/// Linear axes: Locked (no travel), Limited (free within -linearLimit..linearLimit), Free.
/// Angular axes: Locked or Free (rotation about the joint frame's axes).
///
///   { "type": "ConfigurableJoint", "connectedBody": "/Crane/Boom/Head",
///     "anchor": [0, 0.62, 0], "xMotion": "Locked", "yMotion": "Limited", "zMotion": "Locked",
///     "angularYMotion": "Locked", "linearLimit.limit": 5, "linearLimit.bounciness": 0 }
///
/// Fields are read at every physics step: changing linearLimit (or its bounciness and contact
/// distance), a motion or connectedBody takes effect at the next step and wakes the bodies.
#include "platform/Joint.h"
#include "platform/Math.h"

namespace ly {

class TypeRegistry;

enum class JointMotion : int { Locked, Limited, Free };

/// How far Limited linear axes may travel.
struct SoftJointLimit {
    float limit = 0;           ///< m, travel allowed each way; below 0 acts as 0
    float bounciness = 0;      ///< 0..1, bounce when the limit is reached
    float contactDistance = 0; ///< m; kept with the limit, which always acts at the limit itself
};

class ConfigurableJoint : public Joint {
public:
    Vec3 anchor;                      ///< m, in the body node's frame
    Vec3 axis{1, 0, 0};               ///< joint frame x, in the body node's frame
    Vec3 secondaryAxis{0, 1, 0};      ///< joint frame y, in the body node's frame
    JointMotion xMotion = JointMotion::Free;
    JointMotion yMotion = JointMotion::Free;
    JointMotion zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Free;
    SoftJointLimit linearLimit;       ///< a new joint's limit is 0
    bool enableCollision = false;     ///< whether the two joined bodies collide

    static void registerType(TypeRegistry& r);

    /// The connected anchor in use (connected body's frame, or world), m.
    Vec3 connectedAnchor() const;
};

} // namespace ly
