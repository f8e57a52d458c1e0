/*
 * Runs one scene's rigid-body simulation on Bullet and carries state between the scene's
 * components and their Bullet objects. Adding or removing a body marks the structure dirty, as
 * does adding a collider or constant force; the next step then works out again which body each
 * collider and force belongs to. A step goes from nodes to bodies, through the internal Bullet
 * steps, to the trigger calls and back to the nodes. Ordinary steps visit just the bodies in
 * awake_, sorted by rank so that parents come before children. Ray casts query the same Bullet
 * world, with boxes solved exactly.
 */
#include "engine/physics/BulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>

#include "engine/core/BackendAccess.h"
#include "engine/core/Scene.h"
#include "engine/physics/BodyBackend.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderBackend.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/JointBackend.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/RestingWorld.h"
#include "platform/Collider.h"
#include "platform/ConstantForce.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"

namespace ly {

namespace {

// Climbs from the touching shape (a mesh triangle or a compound's child) through its parents to
// the first shape tagged as a collider's. Null when no shape on the way carries the tag.
ColliderBackend* leafCollider(const btCollisionObjectWrapper* w) {
    for (; w; w = w->m_parent) {
        const btCollisionShape* s = w->getCollisionShape();
        if (s && s->getUserIndex() == kColliderShapeTag)
            return static_cast<ColliderBackend*>(s->getUserPointer());
    }
    return nullptr;
}

// The materials of the last pair of collider shapes that touched: Bullet asks for each point of
// a contact in turn, every step, so the colliders behind the shapes are looked up once per
// contact. Each step starts afresh (a collider's friction may have changed between steps); the
// passing shapes of a mesh's triangles are never remembered.
struct LastMaterials {
    const btCollisionShape* a = nullptr;
    const btCollisionShape* b = nullptr;
    uint64_t step = 0;
    float friction = 0, restitution = 0;
};
LastMaterials gLastMaterials;
// Starts above the step of the empty entry, so the first contact cannot match it. The counter and
// the entry are shared by all worlds: a step in one also outdates what another remembered.
uint64_t gMaterialStep = 1;

// A contact takes the mean friction and bounciness of the two colliders that touch.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
    LastMaterials& m = gLastMaterials;
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    if (m.step != gMaterialStep || m.a != sa || m.b != sb) {
        ColliderBackend* ca = leafCollider(a);
        ColliderBackend* cb = leafCollider(b);
        // The contact point is left with the values it came with when either side has no collider.
        if (!ca || !cb) return false;
        const Collider& x = ca->component();
        const Collider& y = cb->component();
        // Bullet passes a mesh triangle as a temporary shape whose address the next triangle may
        // reuse, so such a pair is stored as null and can match no later contact.
        bool own = sa->getUserIndex() == kColliderShapeTag && sb->getUserIndex() == kColliderShapeTag;
        // Frictions 0.2 and 0.6 give 0.4. The mean is the same whichever collider comes first.
        m = {own ? sa : nullptr, own ? sb : nullptr, gMaterialStep,
             0.5f * (x.friction + y.friction), 0.5f * (x.bounciness + y.bounciness)};
    }
    cp.m_combinedFriction = m.friction;
    cp.m_combinedRestitution = m.restitution;
    return true;
}

// Groups decide most pairs; a trigger riding on a body also ignores that body itself. A pair let
// through may wake a parked body.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(RestingWorld& w) : world(w) {}
    RestingWorld& world;

    static const btCollisionObject* obj(btBroadphaseProxy* p) {
        return static_cast<const btCollisionObject*>(p->m_clientObject);
    }
    // The user index tells what type the user pointer holds, so both indices must be checked
    // before the casts. A trigger without an owner matches no body.
    static bool ownBody(const btCollisionObject* t, const btCollisionObject* o) {
        return t->getUserIndex() == kTriggerObject && o->getUserIndex() == kBodyObject &&
               static_cast<ColliderBackend*>(t->getUserPointer())->owner() ==
                   static_cast<BodyBackend*>(o->getUserPointer());
    }
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Both sides must accept each other; one refusal is enough to drop the pair.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        if (ownBody(obj(a), obj(b)) || ownBody(obj(b), obj(a))) return false;
        // Reported only once the pair has passed both tests, so a refused pair cannot wake a body.
        world.overlapping(obj(a), obj(b));
        return true;
    }
};

// A missing key and a value of another type both give the fallback, so a malformed setting does
// not throw.
float number(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Finds the backend by the address of its component, not by equality. Gives end() when the
// component has none in this list.
template <class T, class C>
auto findOwned(std::vector<std::unique_ptr<T>>& v, const C& component) {
    return std::find_if(v.begin(), v.end(),
                        [&](auto& p) { return &p->component() == &component; });
}

} // namespace

BulletWorld::BulletWorld(Scene& scene) : scene_(scene) {
    auto world = std::make_unique<RestingWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
    // A second, non-owning pointer to the world that world_ owns, kept for the parking calls.
    resting_ = world.get();
    world_ = std::move(world);
    filter_ = std::make_unique<PairFilter>(*resting_);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // From here on triggers_ hears of ghost pairs as they come and go.
    world_->getPairCache()->setInternalGhostPairCallback(&triggers_);
    // The last argument asks for the call before each internal step rather than after it. Passing
    // this also makes it the world's user info, which preTick reads back.
    world_->setInternalTickCallback(&BulletWorld::preTick, this, true);
    // Only what moves gets a new bounding box each step; whatever rests or never moves keeps its
    // own (a static collider that the game moves is updated when it moves).
    world_->setForceUpdateAllAabbs(false);
    // A global of Bullet's, so every world installs the same function. Bullet calls it only for
    // objects that carry the custom material flag.
    gContactAddedCallback = &combineMaterials;
    applySettings();
    scene_.watchMoves(true);
}

BulletWorld::~BulletWorld() {
    // Joints go before the bodies they connect, since a Bullet constraint refers to its bodies.
    triggers_.clear();
    joints_.clear();
    forces_.clear();
    colliders_.clear();
    bodies_.clear();
    // Taken off before the members are destroyed, so the pair cache no longer calls triggers_,
    // whichever of them goes first.
    world_->getPairCache()->setInternalGhostPairCallback(nullptr);
}

// Null when the node is in no scene or there is no current physics module; otherwise a world is
// returned.
BulletWorld* BulletWorld::of(const Node& node) {
    Scene* s = node.scene();
    auto* m = PhysicsModule::current();
    return s && m ? &m->worldFor(*s) : nullptr;
}

// Unlike of(), this may also give null for a node in a scene, when the module finds no world for
// it.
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
    // The fraction is cut off (2.9 gives 2) and the result is at least 1, because step() divides
    // by it.
    substeps_ = std::max(1, int(number(p, "substeps", 1)));
    world_->getSolverInfo().m_numIterations = std::max(1, int(number(p, "solverIterations", 10)));
    btVector3 g(0, -9.81f, 0);
    // Components are replaced one by one: [0, "x", -3] gives (0, -9.81, -3). An array of another
    // length is ignored as a whole.
    if (auto it = p.find("gravity"); it != p.end() && it->is_array() && it->size() == 3)
        for (int i = 0; i < 3; ++i)
            if ((*it)[i].is_number()) g[i] = (*it)[i].get<float>();
    world_->setGravity(g);
}

// --- Membership ---------------------------------------------------------------------------

void BulletWorld::addBody(RigidBody& rb) {
    // A component that already has a backend keeps it, so a repeated call changes nothing.
    if (BackendAccess::backend(rb)) return;
    bodies_.push_back(std::make_unique<BodyBackend>(*this, rb));
    structureDirty_ = true;
}

void BulletWorld::removeBody(RigidBody& rb) {
    auto it = findOwned(bodies_, rb);
    if (it == bodies_.end()) return;
    // Taken out of bodies_ before it is destroyed, so whatever runs during its destruction sees a
    // list without it.
    std::unique_ptr<BodyBackend> dead = std::move(*it);
    bodies_.erase(it);
    // Copied while the btRigidBody still exists; the component holds the velocities from then on.
    BackendAccess::velocity(rb) = fromBt(dead->bt()->getLinearVelocity());
    BackendAccess::angularVelocity(rb) = fromBt(dead->bt()->getAngularVelocity());
    dead.reset();
    structureDirty_ = true;
}

void BulletWorld::unlist(BodyBackend* b) {
    // Erasing keeps the order of the rest, so awakeSorted_ stays valid.
    if (b->listed) std::erase(awake_, b);
    b->listed = false;
}

// Clears the references to a body that is going away. The constant forces still hold their
// pointers to it, but the dirty flag has them looked up again before the next step uses them.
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
    // Told first, while the backend still exists, and also when the collider has no backend here.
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
    // A repeated call is found by searching the list. The structure need not be marked dirty,
    // because syncJoints goes through every joint each step.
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
    // Removing any earlier entry first keeps one entry per component; two would push the body
    // twice.
    removeConstantForce(f);
    // The body stays null until resolveOwners fills it in.
    forces_.push_back({Ref<ConstantForce>(&f), nullptr});
    structureDirty_ = true; // finds its body
}

void BulletWorld::removeConstantForce(ConstantForce& f) {
    // Also sweeps out entries whose component no longer exists.
    std::erase_if(forces_, [&](const Pushed& p) { return !p.force || p.force.get() == &f; });
}

void BulletWorld::markAwake(BodyBackend* b) {
    // Done before the early return, so a body that is already listed is unparked too.
    resting_->unpark(b->bt());
    if (b->listed) return;
    b->listed = true;
    awake_.push_back(b);
    // The new entry goes to the end whatever its rank, so the next sortAwake has to put it in
    // place.
    awakeSorted_ = false;
}

// Cheap to call when nothing was appended or re-ranked, so each pass that relies on parents coming
// first can call it.
void BulletWorld::sortAwake() {
    if (awakeSorted_) return;
    std::sort(awake_.begin(), awake_.end(), [](auto* x, auto* y) { return x->rank < y->rank; });
    awakeSorted_ = true;
}

// Bodies that fell asleep (and whose triggers now sleep with them) leave the list.
void BulletWorld::restAwake() {
    std::erase_if(awake_, [](BodyBackend* b) {
        // Comes before the test because a body that leaves the list is no longer visited: its
        // triggers would miss the change to sleep.
        b->shareActivation();
        if (!b->restful()) return false;
        b->listed = false;
        return true;
    });
}

void BulletWorld::takeMoves() {
    // A node that has gone since it moved gives a null reference and is skipped.
    for (auto& r : scene_.takeMovedNodes())
        if (auto* n = static_cast<Node*>(r.object())) noteMoved(*n);
}

// A moved node moves everything under it: its bodies step again, its colliders are looked at.
void BulletWorld::noteMoved(Node& n) {
    for (size_t i = 0; i < n.componentCount(); ++i) {
        Component* c = n.component(i);
        if (auto* col = dynamic_cast<Collider*>(c)) {
            // If a parent and a child node both report a move, the collider is recorded twice and
            // merely updated twice.
            if (ColliderBackend* b = BackendAccess::backend(*col)) movedColliders_.push_back(b);
        } else if (auto* rb = dynamic_cast<RigidBody*>(c)) {
            if (BodyBackend* b = BackendAccess::backend(*rb)) markAwake(b);
        }
    }
    for (size_t i = 0; i < n.childCount(); ++i) noteMoved(*n.child(i));
}

// Finds the nearest body at or above the node. A RigidBody without a backend is passed over and
// the search goes on upwards.
BodyBackend* BulletWorld::bodyBackendOf(const Node& node) const {
    for (const Node* n = &node; n; n = n->parent())
        for (size_t i = 0; i < n->componentCount(); ++i)
            if (auto* rb = dynamic_cast<RigidBody*>(n->component(i)); rb && BackendAccess::backend(*rb))
                return BackendAccess::backend(*rb);
    return nullptr;
}

// --- The step -----------------------------------------------------------------------------

void BulletWorld::resolveOwners() {
    // Cleared before the work, so a change made during it sets the flag again and is not lost.
    structureDirty_ = false;
    for (auto& b : bodies_) b->refreshDepth();
    // Depth decides first, then serial: bodies with (depth, serial) of (1, 3), (0, 7) and (0, 5)
    // become (0, 5), (0, 7), (1, 3) with ranks 0, 1, 2. The order therefore does not depend on
    // when each body joined.
    std::stable_sort(bodies_.begin(), bodies_.end(), [](auto& x, auto& y) {
        return x->depth() != y->depth() ? x->depth() < y->depth() : x->serial() < y->serial();
    });
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->rank = int(i);
    // The ranks may have changed, so the old order of awake_ no longer counts.
    awakeSorted_ = false;
    // Every collider is asked again, since a body added or removed between a collider and its
    // former owner changes the nearest one.
    for (auto& c : colliders_) c->setOwner(bodyBackendOf(c->component().node()));
    for (auto& p : forces_) p.body = p.force ? bodyBackendOf(p.force->node()) : nullptr;
}

// Only the colliders of listed bodies and those that moved are looked at; a collider that is no
// longer under its owner sends everything through the owners again.
void BulletWorld::syncStructure() {
    if (structureDirty_) resolveOwners();
    takeMoves();
    bool broken = false;
    // Loops over awake_ go by index because markAwake may append to it meanwhile, which would
    // invalidate iterators.
    for (size_t i = 0; i < awake_.size(); ++i) {
        BodyBackend* b = awake_[i];
        // The |= does not short-circuit: every collider is updated even after one has reported a
        // broken link.
        for (size_t k = 0; k < b->colliders().size(); ++k) broken |= !b->colliders()[k]->update();
        for (size_t k = 0; k < b->riders().size(); ++k) broken |= !b->riders()[k]->update();
    }
    std::vector<ColliderBackend*> moved = std::move(movedColliders_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    movedColliders_.clear();
    for (ColliderBackend* c : moved) broken |= !c->update();
    // The flag is tested again because the updates themselves may have changed the structure. All
    // colliders are then updated, not only the listed ones, as any of them may have a new owner.
    if (broken || structureDirty_) {
        resolveOwners();
        for (auto& c : colliders_) c->update();
    }
    syncBodies();
}

void BulletWorld::syncBodies() {
    sortAwake();
    // Hosts are gathered so that the second pass repeats the work for them alone.
    hosts_.clear();
    for (size_t i = 0; i < awake_.size(); ++i) {
        awake_[i]->syncFields();
        if (awake_[i]->hasGuests()) hosts_.push_back(awake_[i]);
    }
    for (BodyBackend* b : hosts_) b->syncFields(); // a guest synced after its host may have changed the host's shape
}

void BulletWorld::syncJoints() {
    for (auto& j : joints_) j->sync();
}

// Advances the world by h seconds. The order matters: structure and joints settle the shapes and
// masses first, forces go in next, and nodes are written last, after the trigger calls.
void BulletWorld::step(float h) {
    h_ = h;
    syncStructure();
    syncJoints(); // welds and unwelds change shapes: the bodies follow
    syncBodies();
    for (auto& j : joints_) j->applyFrames(); // centres of mass may have moved
    sortAwake();
    for (size_t i = 0; i < awake_.size(); ++i) awake_[i]->beginStep(h);
    for (auto& p : forces_) {
        ConstantForce* f = p.force.get();
        // A force that is gone, disabled or on an inactive node is skipped but keeps its entry, so
        // it can act again once enabled.
        if (!f || !f->isActiveAndEnabled()) continue;
        BodyBackend* b = p.body;
        if (!b || b->kinematic()) continue;
        b->addForce(toBt(f->force));
        b->addTorque(toBt(f->torque));
        // A zero force must not wake the body, or it could never fall asleep while the component
        // is on.
        if (f->force.sqrLength() > 0 || f->torque.sqrLength() > 0) b->wake();
    }
    // With h = 0.02 and 4 substeps, each internal step covers 0.005 s.
    const float dt = h / substeps_;
    for (int k = 0; k < substeps_; ++k) {
        // Sorted again for each internal step, since bodies woken during the one before were
        // appended at the end.
        sortAwake();
        for (size_t i = 0; i < awake_.size(); ++i) awake_[i]->beforeSubstep(k, substeps_);
        // Guests take their place before the riders are posed, because a trigger may ride on a
        // guest.
        followHosts();
        for (size_t i = 0; i < awake_.size(); ++i)
            for (ColliderBackend* c : awake_[i]->riders()) c->poseOnOwner();
        // Outdates the remembered materials, so friction is read afresh in this internal step.
        ++gMaterialStep;
        // With a maximum of 0 substeps Bullet takes a single step of exactly dt, without its own
        // clock or interpolation.
        world_->stepSimulation(dt, 0, dt);
    }
    resting_->parkSleepers();
    // The last internal step moved the hosts. Without this, the joint checks, triggers and nodes
    // would see the guests one internal step behind.
    followHosts();
    for (auto& j : joints_) j->checkHold();
    // Overlaps are gathered in full before any trigger call is made, so the calls do not run while
    // the pair cache is being read.
    triggers_.collect(*world_->getPairCache(), *this);
    triggers_.dispatch();
    // The nodes take their bodies' poses; those writes are ours, not moves to look at again.
    sortAwake();
    // Watching stops only around these writes. Nodes moved by trigger calls were still recorded
    // and are taken up by the next step.
    scene_.watchMoves(false);
    for (size_t i = 0; i < awake_.size(); ++i) awake_[i]->endStep();
    scene_.watchMoves(true);
    // Comes after endStep, so a body that has just fallen asleep still gives its final pose to its
    // node.
    restAwake();
}

// Copies the hosts' present state, so it has to run again whenever the hosts have moved.
void BulletWorld::followHosts() {
    sortAwake();
    for (size_t i = 0; i < awake_.size(); ++i)
        if (awake_[i]->host()) awake_[i]->followHost();
}

// Lets a joint ask whether any other joint holds the body, by passing itself as except.
bool BulletWorld::constrains(const BodyBackend* b, const JointBackend* except) const {
    for (auto& j : joints_)
        if (j.get() != except && j->constrains(b)) return true;
    return false;
}

void BulletWorld::preTick(btDynamicsWorld* w, btScalar dt) {
    auto* self = static_cast<BulletWorld*>(w->getWorldUserInfo());
    // Joints are brought up to date first, so the hooks run with that already done.
    for (auto& j : self->joints_) j->followBody();
    // The ids are copied because a hook may add or remove others. One removed by an earlier hook
    // is not found again and is skipped; one added now waits for the next internal step.
    std::vector<int> ids;
    for (auto& [id, hook] : self->preSolve_) ids.push_back(id);
    for (int id : ids)
        if (auto it = self->preSolve_.find(id); it != self->preSolve_.end()) it->second(dt);
}

// The returned id is the key the hook is stored under and is what removePreSolveHook expects.
int BulletWorld::addPreSolveHook(StepHook hook) {
    preSolve_[nextHookId_] = std::move(hook);
    return nextHookId_++;
}

// An unknown or already removed id does nothing.
void BulletWorld::removePreSolveHook(int id) { preSolve_.erase(id); }

// --- Queries ------------------------------------------------------------------------------

btRigidBody* BulletWorld::bulletBody(RigidBody& rb) {
    BodyBackend* b = BackendAccess::backend(rb);
    // For a welded guest this is its own btRigidBody, not the host's that moves it.
    return b ? b->bt() : nullptr;
}

btTransform BulletWorld::nodeFrame(RigidBody& rb) {
    BodyBackend* b = BackendAccess::backend(rb);
    // Without a backend the node's own pose is used, leaving out its scale.
    return b ? b->nodeFrame() : worldPose(rb.node());
}

btVector3 BulletWorld::centerOfMassOffset(RigidBody& rb) {
    return toBt(rb.currentCenterOfMass());
}

// The user index says which type the user pointer holds. A trigger gives the body it rides on; a
// static collider gives null.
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

// The child index matters only for bodies, whose shape may hold several colliders. Static objects
// and triggers stand for one collider each.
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
// The segment a..b (in the box's frame) against a box of half extents h: the entry fraction and
// the face's outward axis (sign · (axis + 1)). False when it misses or starts inside.
bool segmentEntersBox(const btVector3& a, const btVector3& b, const btVector3& h, float& fraction,
                      int& face) {
    // Narrows the stretch of the segment that lies between each pair of faces. From (-3, 0, 0) to
    // (1, 0, 0) with half extents of 1, the x axis gives 0.5 to 1, so the entry is at 0.5 and the
    // face is -1, the one towards negative x.
    btVector3 d = b - a;
    float enter = 0, leave = 1;
    face = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the segment either misses or
        // is not limited by this axis.
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        float t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        int side = d[i] > 0 ? -1 : 1; // the face met first
        if (t0 > t1) std::swap(t0, t1);
        // The latest entry over the three axes is the real one, and its axis names the face. The
        // strict test leaves the face unset when the start already lies within this pair.
        if (t0 > enter) enter = t0, face = side * (i + 1);
        leave = std::min(leave, t1);
        // It has left one pair of faces before entering another, so it passes beside the box.
        if (enter > leave) return false;
    }
    if (face == 0) return false; // starts inside: left to the general test
    fraction = enter;
    return true;
}

// Collects the nearest solid hit of a ray, leaving out triggers and one chosen object. Boxes are
// solved while Bullet asks whether to test an object; other shapes go through Bullet's cast. Both
// ways share the base class's closest fraction, so the nearer hit wins.
struct NearestSolid : btCollisionWorld::ClosestRayResultCallback {
    NearestSolid(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), skip(skip) {
        m_collisionFilterGroup = group::All;
        m_collisionFilterMask = group::All ^ group::Trigger;
        // Exact distances to convex shapes: the default cast is off by up to millimetres,
        // which a stiff wheel suspension feels as constant jitter.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Answering false keeps Bullet from casting against the object. For boxes that is because
    // their hit, if there is one, has already been recorded here.
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (o == skip || o->getUserIndex() == kTriggerObject ||
            !ClosestRayResultCallback::needsCollision(p))
            return false;
        return !self().hitBoxes(o); // boxes are answered here, exactly; the rest by the cast
    }
    // Bullet declares the query const, yet a box hit must be stored. The cast is valid because
    // rayCast creates the callback as a non-const object.
    NearestSolid& self() const { return const_cast<NearestSolid&>(*this); }

    // A box, or a compound made only of boxes (most bodies and grounds): the exact entry point.
    bool hitBoxes(const btCollisionObject* o) {
        const btCollisionShape* s = o->getCollisionShape();
        const btTransform& t = o->getWorldTransform();
        if (s->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            hitBox(o, static_cast<const btBoxShape*>(s), t, -1);
            return true;
        }
        if (s->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
        auto* c = static_cast<const btCompoundShape*>(s);
        // All children are checked before a hit is recorded, so a mixed compound goes to the cast
        // whole and no child is tested twice.
        for (int i = 0; i < c->getNumChildShapes(); ++i)
            if (c->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        // The index is passed on as the child, from which the collider is found later.
        for (int i = 0; i < c->getNumChildShapes(); ++i)
            hitBox(o, static_cast<const btBoxShape*>(c->getChildShape(i)), t * c->getChildTransform(i), i);
        return true;
    }
    void hitBox(const btCollisionObject* o, const btBoxShape* box, const btTransform& t, int part) {
        // A rigid transform keeps proportions, so the fraction found in the box's frame also holds
        // along the world ray.
        btTransform inv = t.inverse();
        float f;
        int face;
        if (!segmentEntersBox(inv(m_rayFromWorld), inv(m_rayToWorld), box->getHalfExtentsWithMargin(), f, face) ||
            f >= m_closestHitFraction)
            return;
        btVector3 n(0, 0, 0);
        // Face -1 gives the normal (-1, 0, 0) and face 3 gives (0, 0, 1), still in the box's
        // frame.
        n[std::abs(face) - 1] = face > 0 ? 1.0f : -1.0f;
        // These are the fields the base class fills for a cast hit: hasHit() then answers true,
        // and a later cast must come closer to replace this hit.
        m_closestHitFraction = f;
        m_collisionObject = o;
        m_hitNormalWorld = t.getBasis() * n;
        m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, f);
        child = part;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound Bullet puts the child's index in m_triangleIndex. For a lone static mesh
        // it is a triangle number, which the collider lookup ignores.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject* skip;
    int child = -1;
};
} // namespace

void BulletWorld::stir(btCollisionObject* trigger) { resting_->stir(trigger); }

void BulletWorld::setResting(btCollisionObject* o, bool resting) { resting_->setResting(o, resting); }

void BulletWorld::wake(btRigidBody* body) {
    // Called without force, activate() leaves static and kinematic objects as they are; the
    // unparking is done in either case.
    body->activate();
    resting_->unpark(body);
}

bool BulletWorld::rayCast(const btVector3& from, const btVector3& to, RayHit& out,
                          const RigidBody* skip) {
    BodyBackend* skipBody = skip ? BackendAccess::backend(*skip) : nullptr;
    // Null when nothing is to be skipped, which matches no object.
    const btCollisionObject* skipObj = skipBody ? skipBody->bt() : nullptr;
    NearestSolid cb(from, to, skipObj);
    world_->rayTest(from, to, cb);
    // On a miss out is left untouched, so callers must check the result first.
    if (!cb.hasHit()) return false;
    out.point = cb.m_hitPointWorld;
    out.normal = cb.m_hitNormalWorld.normalized();
    // The fraction is relative to the whole ray: 0.25 on a ray of 8 m is a distance of 2 m.
    out.distance = cb.m_closestHitFraction * (to - from).length();
    out.object = cb.m_collisionObject;
    out.collider = colliderOf(cb.m_collisionObject, cb.child);
    // Null when the ray hit a static collider, so callers must allow for a hit without a body.
    out.body = bodyOf(cb.m_collisionObject);
    return true;
}

} // namespace ly
