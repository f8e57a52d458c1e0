#pragma once
/// Base of every collider. A collider belongs to the nearest body on its node or above it; with
/// no body it is static. It follows its node's pose every step (relative to its body's node,
/// or in the world when static). Enable or disable it with setEnabled; a disabled collider, or
/// one on an inactive node, is out of the simulation.
///
/// A trigger collider is solid to nothing: it reports the solid colliders that overlap it to
/// the components of its own node (onTriggerEnter, onTriggerStay every step, onTriggerLeave).
/// Triggers do not report other triggers. A trigger with no body reports only colliders of
/// bodies (not static ones).
///
/// Fields common to all colliders (in scene data):
///   "isTrigger": false, "friction": 0.6, "bounciness": 0, "center": [0, 0, 0]
#include "platform/Component.h"
#include "platform/Math.h"

namespace ly {

struct BackendAccess;
class TypeRegistry;
class RigidBody;
class ColliderBackend;

/// The axis a capsule or cylinder lies along, in its node's frame.
enum class ColliderAxis : int { X, Y, Z };

class Collider : public Component {
public:
    bool isTrigger = false;
    float friction = 0.6f;   ///< 0..1; a contact uses the mean of the two colliders'
    float bounciness = 0;    ///< 0..1; a contact uses the mean of the two colliders'
    Vec3 center;             ///< m, offset of the shape in its node's frame

    ~Collider() override;

    /// The body this collider is part of; nullptr when static (or not yet in the simulation).
    RigidBody* attachedRigidbody() const;
    /// The shape's volume in m³ (for sharing a body's mass out).
    virtual float volume() const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    Collider() = default;

private:
    friend struct BackendAccess; // the engine's one way in (engine/core/BackendAccess.h)
    ColliderBackend* backend_ = nullptr; // the simulated shape, while enabled
};

} // namespace ly
