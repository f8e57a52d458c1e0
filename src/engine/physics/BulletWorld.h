#pragma once
// One scene's Bullet world and the simulated counterparts of its physics components.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/BackendAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerTracker.h"
#include "platform/ConstantForce.h"
#include "platform/RigidBody.h"

namespace ly {

class BodyBackend;
class ColliderBackend;
class Component;
class Joint;
class JointBackend;
class RestingWorld;

/// What a btCollisionObject's user index says it is (its user pointer is the backend).
enum ObjectKind : int { kBodyObject = 1, kStaticObject = 2, kTriggerObject = 3 };

/// Broadphase groups: triggers have their own so that rays and other triggers skip them.
namespace group {
constexpr int Dynamic = btBroadphaseProxy::DefaultFilter;
constexpr int Static = btBroadphaseProxy::StaticFilter;
constexpr int Kinematic = btBroadphaseProxy::KinematicFilter;
constexpr int Trigger = btBroadphaseProxy::SensorTrigger;
constexpr int All = btBroadphaseProxy::AllFilter;
} // namespace group

class BulletWorld final : public PhysicsWorld {
public:
    explicit BulletWorld(Scene& scene);
    ~BulletWorld() override;
    /// The world of a node's scene, made on first use; nullptr without a physics module.
    static BulletWorld* of(const Node& node);
    /// The same, but never made (for leaving during a scene's teardown).
    static BulletWorld* find(const Node& node);
    /// The simulated body behind a component (nullptr while it is out of the simulation).
    static BodyBackend* backendOf(RigidBody& rb) { return BackendAccess::backend(rb); }

    // PhysicsWorld.
    btDiscreteDynamicsWorld& dynamicsWorld() override { return *world_; }
    float fixedStep() const override { return h_; }
    float internalStep() const override { return h_ / substeps_; }
    btVector3 gravity() const override { return world_->getGravity(); }
    btRigidBody* bulletBody(RigidBody& rb) override;
    btTransform nodeFrame(RigidBody& rb) override;
    btVector3 centerOfMassOffset(RigidBody& rb) override;
    RigidBody* bodyOf(const btCollisionObject* o) const override;
    Collider* colliderOf(const btCollisionObject* o, int childIndex) const override;
    int addPreSolveHook(StepHook hook) override;
    void removePreSolveHook(int id) override;
    bool rayCast(const btVector3& from, const btVector3& to, RayHit& out,
                 const RigidBody* skip = nullptr) override;
    void wake(btRigidBody* body) override;

    // Components join while enabled on an active node and leave when disabled or destroyed.
    void addBody(RigidBody& rb);
    void removeBody(RigidBody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    /// A collider about to be destroyed: the leaves it causes are delivered now.
    void colliderDestroyed(Collider& c);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    void addConstantForce(ConstantForce& f);
    void removeConstantForce(ConstantForce& f);
    /// Something changed which body a collider belongs to.
    void structureChanged() { structureDirty_ = true; }
    /// The body takes part in the next step (woken, moved, changed or new).
    void markAwake(BodyBackend* b);
    /// The body is going: out of the list.
    void unlist(BodyBackend* b);
    /// A trigger zone of the world was placed or moved (see RestingWorld::stir).
    void stir(btCollisionObject* trigger);
    /// A static object goes to rest or wakes (see RestingWorld::setResting).
    void setResting(btCollisionObject* o, bool resting);

    /// One fixed step of length h.
    void step(float h);
    /// Brings colliders and bodies up to date without stepping.
    void syncStructure();
    /// Before a query: takes in the components that joined or left since the last step (moves
    /// of nodes count from the next step, as for the simulation itself).
    void prepareQuery() {
        if (structureDirty_) syncStructure();
    }

    // For the backends.
    btCollisionShape* emptyShape() { return &empty_; }
    void bodyGone(BodyBackend* b);
    /// Does a joint other than except hold b with a constraint?
    bool constrains(const BodyBackend* b, const JointBackend* except) const;
    ColliderBackend* colliderBackendOf(const btCollisionObject* o, int childIndex) const;
    BodyBackend* bodyBackendOf(const Node& n) const; ///< nearest enabled body on n or above
    TriggerTracker& triggers() { return triggers_; }

private:
    void applySettings();
    void resolveOwners();
    void syncJoints();
    void syncBodies();
    void followHosts();
    void takeMoves();
    void noteMoved(Node& n);
    void sortAwake();
    void restAwake();
    static void preTick(btDynamicsWorld* w, btScalar dt);

    Scene& scene_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    RestingWorld* resting_ = nullptr; // world_, with its parking of sleepers
    std::unique_ptr<btOverlapFilterCallback> filter_;
    btEmptyShape empty_;

    float h_ = 0.02f;
    int substeps_ = 1;
    bool structureDirty_ = true;

    std::vector<std::unique_ptr<BodyBackend>> bodies_;       // parents before children
    // What a step looks at: the listed bodies (in body order) and colliders that moved. A body
    // that sleeps leaves the list; a static collider is looked at only when its node moves.
    std::vector<BodyBackend*> awake_;
    std::vector<BodyBackend*> hosts_; // scratch: the listed bodies that hold welded guests
    bool awakeSorted_ = true;
    std::vector<ColliderBackend*> movedColliders_;
    std::vector<std::unique_ptr<ColliderBackend>> colliders_; // in joining order
    std::vector<std::unique_ptr<JointBackend>> joints_;
    struct Pushed {
        Ref<ConstantForce> force;
        BodyBackend* body = nullptr; // found again whenever bodies join or leave
    };
    std::vector<Pushed> forces_;
    std::map<int, StepHook> preSolve_;
    int nextHookId_ = 1;
    TriggerTracker triggers_;
};

} // namespace ly
