#include "engine/physics/BulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>

#include "engine/core/BackendAccess.h"
#include "engine/core/Scene.h"
#include "engine/physics/BodyBackend.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderBackend.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/JointBackend.h"
#include "engine/physics/PhysicsModule.h"
#include "platform/Collider.h"
#include "platform/ConstantForce.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"

namespace ly {

namespace {

ColliderBackend* leafCollider(const btCollisionObjectWrapper* w) {
    for (; w; w = w->m_parent) {
        const btCollisionShape* s = w->getCollisionShape();
        if (s && s->getUserIndex() == kColliderShapeTag)
            return static_cast<ColliderBackend*>(s->getUserPointer());
    }
    return nullptr;
}

// A contact takes the mean friction and bounciness of the two colliders that touch.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
    ColliderBackend* ca = leafCollider(a);
    ColliderBackend* cb = leafCollider(b);
    if (!ca || !cb) return false;
    const Collider& x = ca->component();
    const Collider& y = cb->component();
    cp.m_combinedFriction = 0.5f * (x.friction + y.friction);
    cp.m_combinedRestitution = 0.5f * (x.bounciness + y.bounciness);
    return true;
}

// Groups decide most pairs; a trigger riding on a body also ignores that body itself.
struct PairFilter : btOverlapFilterCallback {
    static const btCollisionObject* obj(btBroadphaseProxy* p) {
        return static_cast<const btCollisionObject*>(p->m_clientObject);
    }
    static bool ownBody(const btCollisionObject* t, const btCollisionObject* o) {
        return t->getUserIndex() == kTriggerObject && o->getUserIndex() == kBodyObject &&
               static_cast<ColliderBackend*>(t->getUserPointer())->owner() ==
                   static_cast<BodyBackend*>(o->getUserPointer());
    }
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        return !ownBody(obj(a), obj(b)) && !ownBody(obj(b), obj(a));
    }
};

float number(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

template <class T, class C>
auto findOwned(std::vector<std::unique_ptr<T>>& v, const C& component) {
    return std::find_if(v.begin(), v.end(),
                        [&](auto& p) { return &p->component() == &component; });
}

} // namespace

BulletWorld::BulletWorld(Scene& scene) : scene_(scene) {
    world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_,
                                                       &config_);
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setInternalTickCallback(&BulletWorld::preTick, this, true);
    gContactAddedCallback = &combineMaterials;
    applySettings();
}

BulletWorld::~BulletWorld() {
    triggers_.clear();
    joints_.clear();
    forces_.clear();
    colliders_.clear();
    bodies_.clear();
}

BulletWorld* BulletWorld::of(const Node& node) {
    Scene* s = node.scene();
    auto* m = PhysicsModule::current();
    return s && m ? &m->worldFor(*s) : nullptr;
}

BulletWorld* BulletWorld::find(const Node& node) {
    Scene* s = node.scene();
    auto* m = PhysicsModule::current();
    return s && m ? m->findWorld(*s) : nullptr;
}

PhysicsWorld* PhysicsWorld::of(const Node& node) { return BulletWorld::of(node); }

void BulletWorld::applySettings() {
    nlohmann::json p = nlohmann::json::object();
    if (auto it = scene_.settings.find("physics");
        it != scene_.settings.end() && it->is_object())
        p = *it;
    h_ = number(p, "fixedStep", 0.02f);
    substeps_ = std::max(1, int(number(p, "substeps", 1)));
    world_->getSolverInfo().m_numIterations = std::max(1, int(number(p, "solverIterations", 10)));
    btVector3 g(0, -9.81f, 0);
    if (auto it = p.find("gravity"); it != p.end() && it->is_array() && it->size() == 3)
        for (int i = 0; i < 3; ++i)
            if ((*it)[i].is_number()) g[i] = (*it)[i].get<float>();
    world_->setGravity(g);
}

// --- Membership ---------------------------------------------------------------------------

void BulletWorld::addBody(RigidBody& rb) {
    if (BackendAccess::backend(rb)) return;
    bodies_.push_back(std::make_unique<BodyBackend>(*this, rb));
    structureDirty_ = true;
}

void BulletWorld::removeBody(RigidBody& rb) {
    auto it = findOwned(bodies_, rb);
    if (it == bodies_.end()) return;
    std::unique_ptr<BodyBackend> dead = std::move(*it);
    bodies_.erase(it);
    BackendAccess::velocity(rb) = fromBt(dead->bt()->getLinearVelocity());
    BackendAccess::angularVelocity(rb) = fromBt(dead->bt()->getAngularVelocity());
    dead.reset();
    structureDirty_ = true;
}

void BulletWorld::bodyGone(BodyBackend* b) {
    for (auto& c : colliders_)
        if (c->owner() == b) c->orphan();
    for (auto& j : joints_) j->bodyGone(b);
    structureDirty_ = true;
}

void BulletWorld::addCollider(Collider& c) {
    if (BackendAccess::backend(c)) return;
    colliders_.push_back(std::make_unique<ColliderBackend>(*this, c));
    structureDirty_ = true;
}

void BulletWorld::removeCollider(Collider& c) {
    triggers_.colliderRemoved(c);
    auto it = findOwned(colliders_, c);
    if (it == colliders_.end()) return;
    std::unique_ptr<ColliderBackend> dead = std::move(*it);
    colliders_.erase(it);
}

void BulletWorld::colliderDestroyed(Collider& c) {
    removeCollider(c);
    triggers_.colliderDestroyed(c);
}

void BulletWorld::addJoint(Joint& j) {
    if (findOwned(joints_, j) != joints_.end()) return;
    joints_.push_back(std::make_unique<JointBackend>(*this, j));
}

void BulletWorld::removeJoint(Joint& j) {
    auto it = findOwned(joints_, j);
    if (it == joints_.end()) return;
    std::unique_ptr<JointBackend> dead = std::move(*it);
    joints_.erase(it);
}

void BulletWorld::addConstantForce(ConstantForce& f) {
    removeConstantForce(f);
    forces_.emplace_back(&f);
}

void BulletWorld::removeConstantForce(ConstantForce& f) {
    std::erase_if(forces_, [&](const Ref<ConstantForce>& r) { return !r || r.get() == &f; });
}

BodyBackend* BulletWorld::bodyBackendOf(const Node& node) const {
    for (const Node* n = &node; n; n = n->parent())
        for (size_t i = 0; i < n->componentCount(); ++i)
            if (auto* rb = dynamic_cast<RigidBody*>(n->component(i)); rb && BackendAccess::backend(*rb))
                return BackendAccess::backend(*rb);
    return nullptr;
}

// --- The step -----------------------------------------------------------------------------

void BulletWorld::resolveOwners() {
    structureDirty_ = false;
    for (auto& b : bodies_) b->refreshDepth();
    std::stable_sort(bodies_.begin(), bodies_.end(), [](auto& x, auto& y) {
        return x->depth() != y->depth() ? x->depth() < y->depth() : x->serial() < y->serial();
    });
    for (auto& c : colliders_) c->setOwner(bodyBackendOf(c->component().node()));
}

void BulletWorld::syncStructure() {
    if (structureDirty_) resolveOwners();
    bool broken = false;
    for (auto& c : colliders_) broken |= !c->update();
    if (broken || structureDirty_) {
        resolveOwners();
        for (auto& c : colliders_) c->update();
    }
    syncBodies();
}

void BulletWorld::syncBodies() {
    for (auto& b : bodies_) b->syncFields();
    for (auto& b : bodies_) // a guest synced after its host may have changed the host's shape
        if (b->hasGuests()) b->syncFields();
}

void BulletWorld::syncJoints() {
    for (auto& j : joints_) j->sync();
}

void BulletWorld::step(float h) {
    h_ = h;
    syncStructure();
    syncJoints(); // welds and unwelds change shapes: the bodies follow
    syncBodies();
    for (auto& j : joints_) j->applyFrames(); // centres of mass may have moved
    for (auto& b : bodies_) b->beginStep(h);
    for (auto& r : forces_) {
        ConstantForce* f = r.get();
        if (!f || !f->isActiveAndEnabled()) continue;
        BodyBackend* b = bodyBackendOf(f->node());
        if (!b || b->kinematic()) continue;
        b->addForce(toBt(f->force));
        b->addTorque(toBt(f->torque));
        if (f->force.sqrLength() > 0 || f->torque.sqrLength() > 0) b->wake();
    }
    const float dt = h / substeps_;
    for (int k = 0; k < substeps_; ++k) {
        for (auto& b : bodies_) b->beforeSubstep(k, substeps_);
        followHosts();
        for (auto& c : colliders_)
            if (c->isTrigger()) c->poseOnOwner();
        world_->stepSimulation(dt, 0, dt);
    }
    followHosts();
    for (auto& j : joints_) j->checkHold();
    triggers_.collect(dispatcher_, *this);
    triggers_.dispatch();
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->endStep();
}

void BulletWorld::followHosts() {
    for (auto& b : bodies_)
        if (b->host()) b->followHost();
}

bool BulletWorld::constrains(const BodyBackend* b, const JointBackend* except) const {
    for (auto& j : joints_)
        if (j.get() != except && j->constrains(b)) return true;
    return false;
}

void BulletWorld::preTick(btDynamicsWorld* w, btScalar dt) {
    auto* self = static_cast<BulletWorld*>(w->getWorldUserInfo());
    for (auto& j : self->joints_) j->followBody();
    std::vector<int> ids;
    for (auto& [id, hook] : self->preSolve_) ids.push_back(id);
    for (int id : ids)
        if (auto it = self->preSolve_.find(id); it != self->preSolve_.end()) it->second(dt);
}

int BulletWorld::addPreSolveHook(StepHook hook) {
    preSolve_[nextHookId_] = std::move(hook);
    return nextHookId_++;
}

void BulletWorld::removePreSolveHook(int id) { preSolve_.erase(id); }

// --- Queries ------------------------------------------------------------------------------

btRigidBody* BulletWorld::bulletBody(RigidBody& rb) {
    BodyBackend* b = BackendAccess::backend(rb);
    return b ? b->bt() : nullptr;
}

btTransform BulletWorld::nodeFrame(RigidBody& rb) {
    BodyBackend* b = BackendAccess::backend(rb);
    return b ? b->nodeFrame() : worldPose(rb.node());
}

btVector3 BulletWorld::centerOfMassOffset(RigidBody& rb) {
    return toBt(rb.currentCenterOfMass());
}

RigidBody* BulletWorld::bodyOf(const btCollisionObject* o) const {
    if (!o) return nullptr;
    switch (o->getUserIndex()) {
    case kBodyObject: return &static_cast<BodyBackend*>(o->getUserPointer())->component();
    case kTriggerObject: {
        BodyBackend* b = static_cast<ColliderBackend*>(o->getUserPointer())->owner();
        return b ? &b->component() : nullptr;
    }
    default: return nullptr;
    }
}

ColliderBackend* BulletWorld::colliderBackendOf(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    switch (o->getUserIndex()) {
    case kBodyObject: return static_cast<BodyBackend*>(o->getUserPointer())->colliderAt(childIndex);
    case kStaticObject:
    case kTriggerObject: return static_cast<ColliderBackend*>(o->getUserPointer());
    default: return nullptr;
    }
}

Collider* BulletWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
    ColliderBackend* c = colliderBackendOf(o, childIndex);
    return c ? &c->component() : nullptr;
}

namespace {
struct NearestSolid : btCollisionWorld::ClosestRayResultCallback {
    NearestSolid(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), skip(skip) {
        m_collisionFilterGroup = group::All;
        m_collisionFilterMask = group::All ^ group::Trigger;
        // Exact distances to convex shapes: the default cast is off by up to millimetres,
        // which a stiff wheel suspension feels as constant jitter.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o != skip && o->getUserIndex() != kTriggerObject &&
               ClosestRayResultCallback::needsCollision(p);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject* skip;
    int child = -1;
};
} // namespace

bool BulletWorld::rayCast(const btVector3& from, const btVector3& to, RayHit& out,
                          const RigidBody* skip) {
    BodyBackend* skipBody = skip ? BackendAccess::backend(*skip) : nullptr;
    const btCollisionObject* skipObj = skipBody ? skipBody->bt() : nullptr;
    NearestSolid cb(from, to, skipObj);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    out.point = cb.m_hitPointWorld;
    out.normal = cb.m_hitNormalWorld.normalized();
    out.distance = cb.m_closestHitFraction * (to - from).length();
    out.object = cb.m_collisionObject;
    out.collider = colliderOf(cb.m_collisionObject, cb.child);
    out.body = bodyOf(cb.m_collisionObject);
    return true;
}

} // namespace ly
