#pragma once
// The simulated side of a RigidBody: a btRigidBody whose shape is made of the colliders that
// belong to it. Its world transform is the centre-of-mass frame; the node frame is that times a
// shift by -com_ (com_ in the node's frame).
//
// A body held by a fixed joint to another body can be welded into it (a guest): the host's
// shape and mass then include the guest's, the guest's own btRigidBody leaves the world and
// follows the host exactly. A fixed joint that welds cannot drift, however light the host.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

namespace ly {

class BulletWorld;
class ColliderBackend;
class RigidBody;

class BodyBackend {
public:
    BodyBackend(BulletWorld& world, RigidBody& rb);
    ~BodyBackend();
    BodyBackend(const BodyBackend&) = delete;
    BodyBackend& operator=(const BodyBackend&) = delete;

    BulletWorld& world() const { return world_; }
    RigidBody& component() const { return rb_; }
    btRigidBody* bt() const { return body_.get(); }
    bool kinematic() const { return kinematic_; }
    int depth() const { return depth_; }
    uint64_t serial() const;

    btTransform nodeFrame() const { return body_->getWorldTransform() * shiftBy(-com_); }
    const btVector3& com() const { return com_; }
    /// Increases whenever com_ changes (joint frames are re-expressed then).
    unsigned comVersion() const { return comVersion_; }
    void setCenterOfMass(const btVector3& c);
    /// Principal moments about the centre of mass in the node's axes (kg·m²), whatever the
    /// kinematic flag.
    const btVector3& inertia() const { return inertia_; }

    // Colliders (kept in serial order so the shape never depends on the joining order).
    void attach(ColliderBackend* c);
    void detach(ColliderBackend* c);
    void childMoved(ColliderBackend* c);
    const std::vector<ColliderBackend*>& colliders() const { return colliders_; }
    /// Collider by child index of the compound (or the single shape when there is none).
    ColliderBackend* colliderAt(int childIndex) const;

    // Welding (fixed joints).
    BodyBackend* host() const { return host_; }
    bool hasGuests() const { return !guests_.empty(); }
    /// Joins host at the relative pose the two nodes have now.
    void weldTo(BodyBackend* host);
    /// Leaves the host with the pose and velocity it has there.
    void unweld();
    /// A guest's pose and velocity taken from its host.
    void followHost();

    // Forces of the current step (a guest passes them on to its host).
    void addForce(const btVector3& f);
    void addTorque(const btVector3& t);
    void applyImpulse(const btVector3& impulse, const btVector3& worldPoint);
    /// Velocity of this body's own centre of mass (with guests, the whole turns about another).
    btVector3 ownVelocity() const;
    /// The btRigidBody that moves this body: its host's while welded.
    btRigidBody* simulated() const { return host_ ? host_->bt() : body_.get(); }
    void setMoveTarget(std::optional<btVector3> p, std::optional<btQuaternion> q);
    void wake();
    /// A kinematic body's next placement jumps to its target instead of sweeping there.
    void requestTeleport() {
        teleport_ = true;
        wake();
    }

    // Triggers riding on this body (they follow it, and sleep with it).
    void addRider(ColliderBackend* c);
    void removeRider(ColliderBackend* c);
    const std::vector<ColliderBackend*>& riders() const { return riders_; }

    // The world steps only listed bodies: awake, kinematic, welded, or just woken or moved.
    bool listed = false;
    int rank = 0; ///< place in the world's body order (parents before children)
    /// May it leave the list? A sleeping dynamic body on its own, whose node did not move.
    bool restful() const;
    /// Sets the riders' activation to this body's (a sleeping body's triggers sleep too).
    void shareActivation();

    /// Fields, shape and mass properties brought up to date (also before queries).
    void syncFields();
    void refreshDepth();
    /// Before the step: external node moves, kinematic target, drag.
    void beginStep(float h);
    /// Before each internal step k of n.
    void beforeSubstep(int k, int n);
    /// After the step and the trigger calls: the node takes the body's pose.
    void endStep();

private:
    static btTransform shiftBy(const btVector3& d) {
        return btTransform(btQuaternion::getIdentity(), d);
    }
    struct Part {
        ColliderBackend* collider;
        btTransform local; // in this body's node frame
    };
    void reAdd();
    void addToWorld();
    void dropShape();
    void moveCom(const btVector3& c);
    void rebuildShape();
    void updateMassProperties();
    btVector3 automaticCom() const;
    btMatrix3x3 ownTensor() const; // own colliders' inertia about ownCom_, node axes
    btTransform targetNodePose() const;

    BulletWorld& world_;
    RigidBody& rb_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<ColliderBackend*> colliders_;
    std::vector<ColliderBackend*> riders_;
    std::unique_ptr<btMotionState> motion_; // tells the world when Bullet moved this body
    std::vector<Part> parts_; // the shape's children: own colliders, then the guests'
    btVector3 ownCom_{0, 0, 0}; // this body's own centre of mass (node frame)
    btVector3 com_{0, 0, 0};    // the one in use: with guests, that of the whole
    btVector3 inertia_{0, 0, 0};
    unsigned comVersion_ = 0;
    bool kinematic_ = false;
    float mass_ = 1;
    float totalMass_ = 1; // with the guests
    bool gravity_ = true;
    bool shapeDirty_ = true;
    bool inWorld_ = false;
    bool massDirty_ = true;
    int depth_ = 0;
    uint32_t nodeVersion_ = 0;   // the node's transform version after our last write
    btVector3 force_{0, 0, 0}, torque_{0, 0, 0};
    std::optional<btVector3> movePos_;
    std::optional<btQuaternion> moveRot_;
    btTransform stepStart_, stepTarget_; // kinematic travel of this step (centre-of-mass frames)
    bool writeTarget_ = false;            // a kinematic move: the node takes the target pose
    bool teleport_ = true;                // next kinematic placement jumps (just made kinematic)
    BodyBackend* host_ = nullptr;
    btTransform inHost_;                  // this node frame in the host's node frame
    std::vector<BodyBackend*> guests_;
};

} // namespace ly
