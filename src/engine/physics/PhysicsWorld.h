#pragma once
/// Engine-side view of one scene's physics world, for engine components that work with Bullet
/// directly (wheel colliders). Game code uses platform/RigidBody.h and platform/Physics.h.
///
/// Frames: a btRigidBody's world transform is its centre-of-mass frame. The body node's frame
/// is that transform times a shift by -c, c = the centre of mass in the node's frame; use
/// nodeFrame() rather than the raw transform when placing things given in the node's frame.
///
/// Per-step work: add a btActionInterface to dynamicsWorld() (updateAction runs inside every
/// internal step, after integration, like a raycast vehicle), or a pre-solve hook (runs inside
/// every internal step before collision detection and the solver). Remove either before the
/// object it points to dies. Both run in the order they were added.
#include <btBulletDynamicsCommon.h>

#include <functional>

namespace ly {

class Collider;
class Node;
class RigidBody;
class Scene;

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    /// The world of the scene a node belongs to (made on first use). nullptr when the engine
    /// has no physics module or the node is in no scene.
    static PhysicsWorld* of(const Node& node);

    virtual btDiscreteDynamicsWorld& dynamicsWorld() = 0;
    /// The fixed step h of the scene (s).
    virtual float fixedStep() const = 0;
    /// Length of one internal step: h / substeps (s).
    virtual float internalStep() const = 0;
    virtual btVector3 gravity() const = 0;

    /// The simulated body behind a RigidBody, made at once if the component is enabled on an
    /// active node; nullptr otherwise. The pointer stays the same for the component's life
    /// (a kinematic switch or centre-of-mass change keeps it). A body that a fixed joint holds
    /// to another is welded into that one: while so, its own btRigidBody is out of the world and
    /// only follows (push on the other body instead).
    virtual btRigidBody* bulletBody(RigidBody& rb) = 0;
    /// World transform of the body node's frame as the simulation has it now.
    virtual btTransform nodeFrame(RigidBody& rb) = 0;
    /// The centre of mass in the body node's frame (m).
    virtual btVector3 centerOfMassOffset(RigidBody& rb) = 0;
    /// The component behind a simulated object (nullptr for objects of others, e.g. the world's
    /// fixed body). childIndex picks a collider inside a body's compound shape.
    virtual RigidBody* bodyOf(const btCollisionObject* o) const = 0;
    virtual Collider* colliderOf(const btCollisionObject* o, int childIndex) const = 0;

    using StepHook = std::function<void(float internalStep)>;
    virtual int addPreSolveHook(StepHook hook) = 0; ///< returns an id for removal
    virtual void removePreSolveHook(int id) = 0;

    struct RayHit {
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 0, 0};
        float distance = 0;                    ///< m from the ray's start
        const btCollisionObject* object = nullptr;
        Collider* collider = nullptr;
        RigidBody* body = nullptr;             ///< nullptr: static
    };
    /// Nearest solid hit on the segment from..to; triggers are never hit, nor the colliders of
    /// skip (when given). False when nothing is hit.
    virtual bool rayCast(const btVector3& from, const btVector3& to, RayHit& out,
                         const RigidBody* skip = nullptr) = 0;
    /// Wakes a body (use it rather than btRigidBody::activate: a body that slept alone is out of
    /// the step until it is woken through here).
    virtual void wake(btRigidBody* body) = 0;
};

} // namespace ly
