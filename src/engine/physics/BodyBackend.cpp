#include "engine/physics/BodyBackend.h"

#include <algorithm>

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

bool isIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f &&
           std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-7f;
}
} // namespace

BodyBackend::BodyBackend(BulletWorld& world, RigidBody& rb) : world_(world), rb_(rb) {
    kinematic_ = rb.isKinematic;
    mass_ = rb.mass > 0 ? rb.mass : 1;
    gravity_ = rb.useGravity;
    if (!rb.automaticCenterOfMass) com_ = toBt(rb.centerOfMass);
    inertia_ = btVector3(1, 1, 1) * (0.1f * mass_);
    btRigidBody::btRigidBodyConstructionInfo info(kinematic_ ? 0 : mass_, nullptr,
                                                  world.emptyShape(), inertia_);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(kBodyObject);
    body_->setUserPointer(this);
    body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
    btTransform t = worldPose(rb.node()) * shiftBy(com_);
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    body_->setLinearVelocity(toBt(rb.velocity_));
    body_->setAngularVelocity(toBt(rb.angularVelocity_));
    nodeVersion_ = rb.node().transformVersion();
    refreshDepth();
    addToWorld();
    rb.backend_ = this;
}

BodyBackend::~BodyBackend() {
    rb_.backend_ = nullptr;
    world_.bodyGone(this);
    if (inWorld_) world_.dynamicsWorld().removeRigidBody(body_.get());
}

uint64_t BodyBackend::serial() const { return rb_.serial(); }

void BodyBackend::refreshDepth() {
    depth_ = 0;
    for (const Node* n = rb_.node().parent(); n; n = n->parent()) ++depth_;
}

void BodyBackend::addToWorld() {
    if (kinematic_) body_->setMassProps(0, btVector3(0, 0, 0));
    else body_->setMassProps(mass_, inertia_);
    body_->updateInertiaTensor();
    int flags = body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    body_->setFlags(gravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    if (!gravity_) body_->setGravity(btVector3(0, 0, 0));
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
    addToWorld();
}

void BodyBackend::wake() { body_->activate(true); }

// --- Colliders ----------------------------------------------------------------------------

void BodyBackend::attach(ColliderBackend* c) {
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), c,
                               [](auto* x, auto* y) { return x->serial() < y->serial(); });
    colliders_.insert(at, c);
    shapeDirty_ = true;
}

void BodyBackend::detach(ColliderBackend* c) {
    std::erase(colliders_, c);
    c->childIndex = -1;
    shapeDirty_ = true;
    // The leaving shape may be about to die: nothing may point at it until the next rebuild,
    // so the body waits out of the world with no shape (a rebuild comes before any step).
    if (inWorld_) world_.dynamicsWorld().removeRigidBody(body_.get());
    inWorld_ = false;
    body_->setCollisionShape(world_.emptyShape());
    compound_.reset();
}

void BodyBackend::childMoved(ColliderBackend* c) {
    if (compound_ && c->childIndex >= 0) {
        compound_->updateChildTransform(c->childIndex, shiftBy(-com_) * c->local(), true);
        massDirty_ = true;
    } else {
        shapeDirty_ = true; // a single shape used directly may need a compound now
    }
    wake();
}

ColliderBackend* BodyBackend::colliderAt(int childIndex) const {
    if (colliders_.empty()) return nullptr;
    if (!compound_) return colliders_[0];
    if (childIndex < 0 || childIndex >= int(colliders_.size())) return nullptr;
    return colliders_[childIndex];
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
    if (rb_.automaticCenterOfMass && !colliders_.empty()) moveCom(automaticCom());
    std::unique_ptr<btCompoundShape> old = std::move(compound_);
    btCollisionShape* shape = world_.emptyShape();
    if (colliders_.size() == 1 && isIdentity(shiftBy(-com_) * colliders_[0]->local())) {
        // One collider at the centre of mass: no compound needed (the common crate).
        shape = colliders_[0]->shape();
        colliders_[0]->childIndex = 0;
    } else if (!colliders_.empty()) {
        compound_ = std::make_unique<btCompoundShape>(true, int(colliders_.size()));
        for (size_t i = 0; i < colliders_.size(); ++i) {
            compound_->addChildShape(shiftBy(-com_) * colliders_[i]->local(),
                                     colliders_[i]->shape());
            colliders_[i]->childIndex = int(i);
        }
        shape = compound_.get();
    }
    body_->setCollisionShape(shape);
    reAdd(); // pairs and their collision algorithms depend on the shape
    wake();
}

void BodyBackend::updateMassProperties() {
    massDirty_ = false;
    if (rb_.automaticCenterOfMass && !colliders_.empty()) moveCom(automaticCom());
    float volume = 0;
    for (auto* c : colliders_) volume += c->volume();
    btMatrix3x3 sum;
    sum.setValue(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (auto* c : colliders_) {
        float m = volume > 0 ? mass_ * c->volume() / volume : mass_ / colliders_.size();
        btVector3 own;
        c->shape()->calculateLocalInertia(m, own);
        const btMatrix3x3& R = c->local().getBasis();
        btMatrix3x3 rotated = R.scaled(own) * R.transpose();
        btVector3 d = c->local().getOrigin() - com_;
        btMatrix3x3 parallel(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),
                             -d.y() * d.x(), d.dot(d) - d.y() * d.y(), -d.y() * d.z(),
                             -d.z() * d.x(), -d.z() * d.y(), d.dot(d) - d.z() * d.z());
        sum = sum + rotated + parallel * btScalar(m);
    }
    if (colliders_.empty()) inertia_ = btVector3(1, 1, 1) * (0.1f * mass_);
    else inertia_ = btVector3(sum[0][0], sum[1][1], sum[2][2]);
    inertia_.setMax(btVector3(1, 1, 1) * (1e-6f * mass_));
    if (!kinematic_) {
        body_->setMassProps(mass_, inertia_);
        body_->updateInertiaTensor();
    }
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
    if (compound_)
        for (auto* col : colliders_)
            compound_->updateChildTransform(col->childIndex, shiftBy(-com_) * col->local(),
                                            false);
    if (compound_) compound_->recalculateLocalAabb();
    else if (!colliders_.empty()) shapeDirty_ = true;
    if (delta.length() > kComJumpClearsContacts && body_->getBroadphaseHandle())
        world_.dynamicsWorld().getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            body_->getBroadphaseHandle(), world_.dynamicsWorld().getDispatcher());
    wake();
}

void BodyBackend::setCenterOfMass(const btVector3& c) {
    moveCom(c);
    if (shapeDirty_) rebuildShape();
    updateMassProperties();
}

// --- The step -----------------------------------------------------------------------------

void BodyBackend::syncFields() {
    float mass = rb_.mass > 0 ? rb_.mass : mass_;
    if (rb_.isKinematic != kinematic_ || rb_.useGravity != gravity_) {
        bool nowKinematic = rb_.isKinematic && !kinematic_;
        kinematic_ = rb_.isKinematic;
        gravity_ = rb_.useGravity;
        mass_ = mass;
        if (nowKinematic) {
            teleport_ = true; // the first kinematic placement jumps without flinging anything
            body_->setLinearVelocity(btVector3(0, 0, 0));
            body_->setAngularVelocity(btVector3(0, 0, 0));
        }
        reAdd();
        massDirty_ = true;
        wake();
    } else if (mass != mass_) {
        mass_ = mass;
        massDirty_ = true;
        wake();
    }
    if (!rb_.automaticCenterOfMass && toBt(rb_.centerOfMass) != com_) {
        moveCom(toBt(rb_.centerOfMass));
        massDirty_ = true;
    }
    for (int pass = 0; pass < 2 && (shapeDirty_ || massDirty_); ++pass) {
        if (shapeDirty_) rebuildShape();
        updateMassProperties(); // may move an automatic centre and need the shape again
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
    if (kinematic_) {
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

void BodyBackend::endStep() {
    force_.setZero();
    torque_.setZero();
    Node& n = rb_.node();
    rb_.velocity_ = fromBt(body_->getLinearVelocity());
    rb_.angularVelocity_ = fromBt(body_->getAngularVelocity());
    rb_.sleeping_ = body_->getActivationState() == ISLAND_SLEEPING;
    if (n.transformVersion() != nodeVersion_) return; // placed by a trigger call: kept
    if (kinematic_ && !writeTarget_) return;            // it follows its node
    btTransform t = kinematic_ ? stepTarget_ * shiftBy(-com_) : nodeFrame();
    n.setPositionAndRotation(fromBt(t.getOrigin()), fromBt(t.getRotation()));
    nodeVersion_ = n.transformVersion();
    writeTarget_ = false;
}

} // namespace ly
