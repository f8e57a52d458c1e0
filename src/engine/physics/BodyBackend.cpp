#include "engine/physics/BodyBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BackendAccess.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderBackend.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"

namespace ly {

namespace {
// Slow enough to call at rest; a swinging hook passes its turning points far faster than this.
constexpr float kSleepLinear = 0.05f;  // m/s
constexpr float kSleepAngular = 0.05f; // rad/s
// Contacts hold their points in the body's frame: clear them when the centre moves this much.
constexpr float kComJumpClearsContacts = 0.01f; // m

// Bullet reports every body it moved in a step through its motion state: that is how the world
// learns of bodies woken by a collision without looking at the sleeping ones. It reads back the
// body's own transform, so Bullet never overwrites what we set.
struct WakeReport : btMotionState {
    BulletWorld& world;
    BodyBackend& body;
    WakeReport(BulletWorld& w, BodyBackend& b) : world(w), body(b) {}
    void getWorldTransform(btTransform& t) const override {
        t = body.bt() ? body.bt()->getWorldTransform() : btTransform::getIdentity();
    }
    // (A body Bullet moves is in its lists, never parked: a listed one needs nothing more.)
    void setWorldTransform(const btTransform&) override {
        if (!body.listed) world.markAwake(&body);
    }
};

bool isIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f &&
           std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-7f;
}

// Inertia of a point mass m at offset d about the origin.
btMatrix3x3 pointTensor(float m, const btVector3& d) {
    float dd = d.dot(d);
    return btMatrix3x3(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                       dd - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                       dd - d.z() * d.z()) *
           btScalar(m);
}
btMatrix3x3 zeroTensor() {
    btMatrix3x3 z;
    z.setValue(0, 0, 0, 0, 0, 0, 0, 0, 0);
    return z;
}
} // namespace

BodyBackend::BodyBackend(BulletWorld& world, RigidBody& rb) : world_(world), rb_(rb) {
    kinematic_ = rb.isKinematic;
    mass_ = totalMass_ = rb.mass > 0 ? rb.mass : 1;
    gravity_ = rb.useGravity;
    if (!rb.automaticCenterOfMass) ownCom_ = com_ = toBt(rb.centerOfMass);
    inertia_ = btVector3(1, 1, 1) * (0.1f * mass_);
    motion_ = std::make_unique<WakeReport>(world, *this);
    btRigidBody::btRigidBodyConstructionInfo info(kinematic_ ? 0 : mass_, motion_.get(),
                                                  world.emptyShape(), inertia_);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(kBodyObject);
    body_->setUserPointer(this);
    body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
    btTransform t = worldPose(rb.node()) * shiftBy(com_);
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    body_->setLinearVelocity(toBt(BackendAccess::velocity(rb)));
    body_->setAngularVelocity(toBt(BackendAccess::angularVelocity(rb)));
    nodeVersion_ = rb.node().transformVersion();
    refreshDepth();
    addToWorld();
    BackendAccess::backend(rb) = this;
    world.markAwake(this);
}

BodyBackend::~BodyBackend() {
    BackendAccess::backend(rb_) = nullptr;
    world_.bodyGone(this); // joints let go first: guests leave, a guest leaves its host
    if (host_) unweld();
    if (inWorld_) world_.dynamicsWorld().removeRigidBody(body_.get());
    world_.unlist(this); // last: letting go above lists it again
}

uint64_t BodyBackend::serial() const { return rb_.serial(); }

void BodyBackend::refreshDepth() {
    depth_ = 0;
    for (const Node* n = rb_.node().parent(); n; n = n->parent()) ++depth_;
}

void BodyBackend::addToWorld() {
    if (host_) return; // a guest stays out of the world
    if (kinematic_) body_->setMassProps(0, btVector3(0, 0, 0));
    else body_->setMassProps(totalMass_, inertia_);
    body_->updateInertiaTensor();
    int flags = body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    body_->setFlags(gravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    if (!gravity_) body_->setGravity(btVector3(0, 0, 0));
    BackendAccess::sleeping(rb_) = false;
    if (kinematic_) {
        body_->forceActivationState(DISABLE_DEACTIVATION);
        world_.dynamicsWorld().addRigidBody(body_.get(), group::Kinematic,
                                            group::All ^ group::Static ^ group::Kinematic);
    } else {
        body_->forceActivationState(ACTIVE_TAG);
        world_.dynamicsWorld().addRigidBody(body_.get(), group::Dynamic, group::All);
    }
    inWorld_ = true;
}

void BodyBackend::reAdd() {
    if (inWorld_) world_.dynamicsWorld().removeRigidBody(body_.get());
    inWorld_ = false;
    addToWorld();
}

// Out of the world with no shape until the next rebuild, so that nothing points at a shape
// that may be about to die (a rebuild always comes before the next step).
void BodyBackend::dropShape() {
    if (inWorld_) world_.dynamicsWorld().removeRigidBody(body_.get());
    inWorld_ = false;
    body_->setCollisionShape(world_.emptyShape());
    compound_.reset();
    parts_.clear();
    shapeDirty_ = true;
    world_.markAwake(this);
}

void BodyBackend::wake() {
    body_->activate(true);
    BackendAccess::sleeping(rb_) = false;
    world_.markAwake(this);
    if (host_) host_->wake();
}

bool BodyBackend::restful() const {
    return !kinematic_ && !host_ && guests_.empty() && inWorld_ && !shapeDirty_ && !massDirty_ &&
           body_->getActivationState() == ISLAND_SLEEPING &&
           rb_.node().transformVersion() == nodeVersion_;
}

void BodyBackend::shareActivation() {
    int state = body_->getActivationState() == ISLAND_SLEEPING ? ISLAND_SLEEPING : ACTIVE_TAG;
    for (auto* r : riders_)
        if (btCollisionObject* o = r->object(); o && o->getActivationState() != state) {
            o->forceActivationState(state);
            if (state == ACTIVE_TAG) world_.dynamicsWorld().updateSingleAabb(o);
        }
}

void BodyBackend::addRider(ColliderBackend* c) {
    if (std::find(riders_.begin(), riders_.end(), c) == riders_.end()) riders_.push_back(c);
    world_.markAwake(this);
}

void BodyBackend::removeRider(ColliderBackend* c) { std::erase(riders_, c); }

// --- Colliders ----------------------------------------------------------------------------

void BodyBackend::attach(ColliderBackend* c) {
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), c,
                               [](auto* x, auto* y) { return x->serial() < y->serial(); });
    colliders_.insert(at, c);
    shapeDirty_ = true;
    massDirty_ = true;
    world_.markAwake(this);
}

void BodyBackend::detach(ColliderBackend* c) {
    std::erase(colliders_, c);
    c->childIndex = -1;
    massDirty_ = true;
    if (host_) host_->dropShape();
    dropShape();
}

void BodyBackend::childMoved(ColliderBackend* c) {
    int i = c->childIndex;
    if (!host_ && compound_ && i >= 0 && i < int(parts_.size()) && parts_[i].collider == c) {
        parts_[i].local = c->local();
        compound_->updateChildTransform(i, shiftBy(-com_) * parts_[i].local, true);
    } else {
        shapeDirty_ = true; // a single shape used directly may need a compound now
    }
    massDirty_ = true;
    wake();
}

ColliderBackend* BodyBackend::colliderAt(int childIndex) const {
    if (parts_.empty()) return nullptr;
    if (!compound_) return parts_[0].collider;
    if (childIndex < 0 || childIndex >= int(parts_.size())) return nullptr;
    return parts_[childIndex].collider;
}

btVector3 BodyBackend::automaticCom() const {
    btVector3 sum(0, 0, 0);
    float total = 0;
    for (auto* c : colliders_) {
        float w = c->volume() > 0 ? c->volume() : 1e-6f;
        sum += c->local().getOrigin() * w;
        total += w;
    }
    return total > 0 ? sum / total : btVector3(0, 0, 0);
}

void BodyBackend::rebuildShape() {
    shapeDirty_ = false;
    massDirty_ = true;
    if (host_) { // a guest's colliders are part of its host's shape
        host_->shapeDirty_ = true;
        return;
    }
    std::unique_ptr<btCompoundShape> old = std::move(compound_); // alive until replaced below
    parts_.clear();
    for (auto* c : colliders_) parts_.push_back({c, c->local()});
    for (auto* g : guests_)
        for (auto* c : g->colliders_) parts_.push_back({c, g->inHost_ * c->local()});
    updateMassProperties(); // the centre first: the children are placed around it
    shapeDirty_ = false;
    btCollisionShape* shape = world_.emptyShape();
    if (parts_.size() == 1 && isIdentity(shiftBy(-com_) * parts_[0].local)) {
        // One collider at the centre of mass: no compound needed (the common crate).
        shape = parts_[0].collider->shape();
        parts_[0].collider->childIndex = 0;
    } else if (!parts_.empty()) {
        compound_ = std::make_unique<btCompoundShape>(true, int(parts_.size()));
        for (size_t i = 0; i < parts_.size(); ++i) {
            compound_->addChildShape(shiftBy(-com_) * parts_[i].local, parts_[i].collider->shape());
            parts_[i].collider->childIndex = int(i);
        }
        shape = compound_.get();
    }
    body_->setCollisionShape(shape);
    reAdd(); // pairs and their collision algorithms depend on the shape
    wake();
}

btMatrix3x3 BodyBackend::ownTensor() const {
    float volume = 0;
    for (auto* c : colliders_) volume += c->volume();
    btMatrix3x3 sum = zeroTensor();
    for (auto* c : colliders_) {
        float m = volume > 0 ? mass_ * c->volume() / volume : mass_ / colliders_.size();
        btVector3 own;
        c->shape()->calculateLocalInertia(m, own);
        const btMatrix3x3& R = c->local().getBasis();
        sum = sum + R.scaled(own) * R.transpose() + pointTensor(m, c->local().getOrigin() - ownCom_);
    }
    if (colliders_.empty()) sum.setValue(0.1f * mass_, 0, 0, 0, 0.1f * mass_, 0, 0, 0, 0.1f * mass_);
    return sum;
}

void BodyBackend::updateMassProperties() {
    massDirty_ = false;
    if (rb_.automaticCenterOfMass) {
        if (!colliders_.empty()) ownCom_ = automaticCom();
    } else {
        ownCom_ = toBt(rb_.centerOfMass);
    }
    // With guests the whole is one body: masses, centres and inertias add up.
    float total = mass_;
    btVector3 centre = ownCom_ * mass_;
    for (auto* g : guests_) {
        total += g->mass_;
        centre += (g->inHost_ * g->ownCom_) * g->mass_;
    }
    centre /= total;
    totalMass_ = total;
    btMatrix3x3 tensor = ownTensor() + pointTensor(mass_, ownCom_ - centre);
    for (auto* g : guests_) {
        const btMatrix3x3& R = g->inHost_.getBasis();
        tensor = tensor + R * g->ownTensor() * R.transpose() +
                 pointTensor(g->mass_, g->inHost_ * g->ownCom_ - centre);
    }
    if (host_) centre = ownCom_;
    moveCom(centre);
    inertia_ = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
    inertia_.setMax(btVector3(1, 1, 1) * (1e-6f * total));
    if (!kinematic_) {
        body_->setMassProps(total, inertia_);
        body_->updateInertiaTensor();
    }
    if (host_) host_->massDirty_ = true;
}

void BodyBackend::moveCom(const btVector3& c) {
    btVector3 delta = c - com_;
    if (delta.length2() == 0) return;
    btTransform node = nodeFrame();
    btTransform interp = body_->getInterpolationWorldTransform() * shiftBy(delta);
    btVector3 v = body_->getLinearVelocity() +
                  body_->getAngularVelocity().cross(node.getBasis() * delta);
    com_ = c;
    ++comVersion_;
    body_->setWorldTransform(node * shiftBy(com_));
    body_->setInterpolationWorldTransform(interp);
    body_->setLinearVelocity(v);
    if (compound_) {
        for (size_t i = 0; i < parts_.size(); ++i)
            compound_->updateChildTransform(int(i), shiftBy(-com_) * parts_[i].local, false);
        compound_->recalculateLocalAabb();
    } else if (!parts_.empty()) {
        shapeDirty_ = true;
    }
    if (delta.length() > kComJumpClearsContacts && inWorld_ && body_->getBroadphaseHandle())
        world_.dynamicsWorld().getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            body_->getBroadphaseHandle(), world_.dynamicsWorld().getDispatcher());
    wake();
}

void BodyBackend::setCenterOfMass(const btVector3&) {
    // The component's fields hold the new centre; this brings the body up to date at once.
    massDirty_ = true;
    syncFields();
}

// --- Welding ------------------------------------------------------------------------------

void BodyBackend::weldTo(BodyBackend* host) {
    // Momentum is kept: the whole moves on with the mean velocity of the two.
    btVector3 momentum = host->bt()->getLinearVelocity() * host->mass_ +
                         body_->getLinearVelocity() * mass_;
    inHost_ = worldPose(host->rb_.node()).inverse() * worldPose(rb_.node());
    host_ = host;
    host->guests_.push_back(this);
    dropShape();
    shapeDirty_ = false;
    host->dropShape();
    host->bt()->setLinearVelocity(momentum / (host->mass_ + mass_));
    host->wake();
}

void BodyBackend::unweld() {
    BodyBackend* host = host_;
    followHost();
    std::erase(host->guests_, this);
    host_ = nullptr;
    host->dropShape();
    host->massDirty_ = true;
    dropShape(); // rebuilt and back in the world at the next step
    massDirty_ = true;
    host->wake();
}

void BodyBackend::followHost() {
    if (!host_) return;
    btRigidBody* h = host_->bt();
    btTransform t = host_->nodeFrame() * inHost_ * shiftBy(com_);
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    body_->setLinearVelocity(h->getVelocityInLocalPoint(t.getOrigin() - h->getCenterOfMassPosition()));
    body_->setAngularVelocity(h->getAngularVelocity());
}

btVector3 BodyBackend::ownVelocity() const {
    if (guests_.empty()) return body_->getLinearVelocity();
    btVector3 own = nodeFrame()(ownCom_);
    return body_->getVelocityInLocalPoint(own - body_->getCenterOfMassPosition());
}

// --- Forces -------------------------------------------------------------------------------

void BodyBackend::addForce(const btVector3& f) {
    if (!host_) {
        force_ += f;
        return;
    }
    host_->addForce(f);
    host_->addTorque((body_->getCenterOfMassPosition() - host_->bt()->getCenterOfMassPosition()).cross(f));
}

void BodyBackend::addTorque(const btVector3& t) {
    if (host_) host_->addTorque(t);
    else torque_ += t;
}

void BodyBackend::applyImpulse(const btVector3& impulse, const btVector3& worldPoint) {
    BodyBackend* target = host_ ? host_ : this;
    btRigidBody* b = target->bt();
    b->applyImpulse(impulse, worldPoint - b->getCenterOfMassPosition());
    target->wake();
}

// --- The step -----------------------------------------------------------------------------

void BodyBackend::syncFields() {
    float mass = rb_.mass > 0 ? rb_.mass : mass_;
    if (rb_.isKinematic != kinematic_ || rb_.useGravity != gravity_) {
        bool nowKinematic = rb_.isKinematic && !kinematic_;
        kinematic_ = rb_.isKinematic;
        gravity_ = rb_.useGravity;
        if (nowKinematic) {
            teleport_ = true; // the first kinematic placement jumps without flinging anything
            body_->setLinearVelocity(btVector3(0, 0, 0));
            body_->setAngularVelocity(btVector3(0, 0, 0));
        }
        massDirty_ = true;
        if (!host_ && !shapeDirty_) reAdd();
        wake();
    }
    if (mass != mass_) {
        mass_ = mass;
        massDirty_ = true;
        wake();
    }
    if (!rb_.automaticCenterOfMass && toBt(rb_.centerOfMass) != ownCom_) massDirty_ = true;
    for (int pass = 0; pass < 2 && (shapeDirty_ || massDirty_); ++pass) {
        if (shapeDirty_) rebuildShape(); // also brings the mass properties up to date
        else updateMassProperties();      // may move the centre: the shape may follow
    }
}

btTransform BodyBackend::targetNodePose() const {
    const Node& n = rb_.node();
    return btTransform(moveRot_ ? *moveRot_ : toBt(n.rotation()),
                       movePos_ ? *movePos_ : toBt(n.position()));
}

void BodyBackend::setMoveTarget(std::optional<btVector3> p, std::optional<btQuaternion> q) {
    if (p) movePos_ = p;
    if (q) moveRot_ = q;
    wake();
}

void BodyBackend::beginStep(float h) {
    Node& n = rb_.node();
    if (host_) {
        // Follows its host; a placement by the game is not honoured while welded.
    } else if (kinematic_) {
        stepTarget_ = targetNodePose() * shiftBy(com_);
        writeTarget_ = movePos_ || moveRot_;
        if (teleport_) {
            body_->setWorldTransform(stepTarget_);
            body_->setInterpolationWorldTransform(stepTarget_);
            teleport_ = false;
        }
        stepStart_ = body_->getWorldTransform();
    } else {
        if (movePos_ || moveRot_ || n.transformVersion() != nodeVersion_) {
            // Placed by the game: the body jumps there and keeps its velocity.
            btTransform t = targetNodePose() * shiftBy(com_);
            body_->setWorldTransform(t);
            body_->setInterpolationWorldTransform(t);
            wake();
        }
        if (body_->isActive()) {
            body_->setLinearVelocity(body_->getLinearVelocity() / (1 + rb_.drag * h));
            body_->setAngularVelocity(body_->getAngularVelocity() / (1 + rb_.angularDrag * h));
        }
    }
    nodeVersion_ = n.transformVersion();
    movePos_.reset();
    moveRot_.reset();
}

void BodyBackend::beforeSubstep(int k, int n) {
    if (host_) return;
    if (kinematic_) {
        float t = float(k + 1) / float(n);
        btTransform x;
        x.setOrigin(stepStart_.getOrigin().lerp(stepTarget_.getOrigin(), t));
        x.setRotation(stepStart_.getRotation().slerp(stepTarget_.getRotation(), t));
        body_->setWorldTransform(x); // Bullet turns the move into the body's velocity
    } else if (!force_.isZero() || !torque_.isZero()) {
        body_->applyCentralForce(force_);
        body_->applyTorque(torque_);
    }
}

namespace {
bool finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    btQuaternion q = t.getRotation();
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(o[i])) return false;
    return std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}
} // namespace

void BodyBackend::endStep() {
    force_.setZero();
    torque_.setZero();
    Node& n = rb_.node();
    if (!host_ && !finite(body_->getWorldTransform())) {
        // A pose the solver could not compute never reaches the scene: the body goes back to
        // where its node is, at rest, so nothing joined to it inherits the fault.
        body_->setWorldTransform(worldPose(n) * shiftBy(com_));
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->clearForces();
    }
    BackendAccess::velocity(rb_) = fromBt(ownVelocity());
    BackendAccess::angularVelocity(rb_) = fromBt(body_->getAngularVelocity());
    BackendAccess::sleeping(rb_) = body_->getActivationState() == ISLAND_SLEEPING;
    if (n.transformVersion() != nodeVersion_) return; // placed by a trigger call: kept
    if (kinematic_ && !writeTarget_ && !host_) return; // it follows its node
    btTransform t = kinematic_ && !host_ ? stepTarget_ * shiftBy(-com_) : nodeFrame();
    n.setPositionAndRotation(fromBt(t.getOrigin()), fromBt(t.getRotation()));
    nodeVersion_ = n.transformVersion();
    writeTarget_ = false;
}

} // namespace ly
