/*
 * Gives game code a rigid body whose calls go to a simulation backend while there is one. Enabling
 * the component asks the scene's world to add the body, and disabling or destroying it has the
 * world remove it. Without a backend, velocities are kept in the component's own fields, moves go
 * straight to the node, and forces are dropped. Calls that change the motion also wake the body,
 * since a sleeping one may be out of the step.
 */
#include "platform/RigidBody.h"

#include "engine/physics/BodyBackend.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void RigidBody::registerType(TypeRegistry& r) {
    LY_TYPE(r, RigidBody)
        LY_FIELD(mass).range(0, 1e7).unit("kg")
        LY_FIELD(drag).range(0, 1e3)
        LY_FIELD(angularDrag).range(0, 1e3)
        LY_FIELDS(useGravity, isKinematic, automaticCenterOfMass)
        LY_FIELD(centerOfMass).range(-1e4, 1e4).unit("m")
        .state("velocity", &RigidBody::velocity_)
        .state("angularVelocity", &RigidBody::angularVelocity_)
        .state("sleeping", &RigidBody::sleeping_)
        .validate([](RigidBody& b, std::vector<FieldProblem>& out) {
            // The declared range admits 0, which is refused here because the solver needs a real
            // mass; the negated form catches NaN as well.
            if (!(b.mass > 0)) out.push_back({"mass", "must be above 0"});
            if (!(b.drag >= 0)) out.push_back({"drag", "must not be negative"});
            if (!(b.angularDrag >= 0)) out.push_back({"angularDrag", "must not be negative"});
        });
}

// Covers a component destroyed while it still has a backend, so that the world keeps no reference
// to it.
RigidBody::~RigidBody() {
    if (backend_) backend_->world().removeBody(*this);
}

void RigidBody::onEnable() {
    if (auto* w = BulletWorld::of(node())) w->addBody(*this);
}
void RigidBody::onDisable() {
    if (backend_) backend_->world().removeBody(*this);
}
void RigidBody::onDestroy() { onDisable(); }

void RigidBody::setKinematic(bool on) {
    isKinematic = on;
    wakeUp();
}

void RigidBody::setCenterOfMass(Vec3 p) {
    // Otherwise the given point would be ignored: currentCenterOfMass returns the origin for an
    // automatic body without a backend.
    automaticCenterOfMass = false;
    centerOfMass = p;
    if (backend_) backend_->setCenterOfMass(toBt(p));
}

Vec3 RigidBody::currentCenterOfMass() const {
    if (backend_) return fromBt(backend_->com());
    return automaticCenterOfMass ? Vec3{} : centerOfMass;
}

Vec3 RigidBody::worldCenterOfMass() const {
    if (backend_) return fromBt(backend_->bt()->getCenterOfMassPosition());
    // The centre is given in the node's frame, so it is turned by the node's rotation before the
    // position is added.
    return node().position() + node().rotation() * currentCenterOfMass();
}

Vec3 RigidBody::velocity() const {
    return backend_ ? fromBt(backend_->ownVelocity()) : velocity_;
}
void RigidBody::setVelocity(Vec3 v) {
    if (!backend_) { velocity_ = v; return; }
    // Written to simulated() rather than bt(), because a body welded to another has its own
    // btRigidBody out of the world.
    backend_->simulated()->setLinearVelocity(toBt(v));
    backend_->wake();
}
Vec3 RigidBody::angularVelocity() const {
    return backend_ ? fromBt(backend_->bt()->getAngularVelocity()) : angularVelocity_;
}
void RigidBody::setAngularVelocity(Vec3 w) {
    if (!backend_) { angularVelocity_ = w; return; }
    backend_->simulated()->setAngularVelocity(toBt(w));
    backend_->wake();
}
// Velocity of the centre of mass plus spin times offset: an angular velocity of (0, 2, 0) at an
// offset of (3, 0, 0) adds (0, 0, -6).
Vec3 RigidBody::pointVelocity(Vec3 p) const {
    if (!backend_) return velocity_ + cross(angularVelocity_, p - worldCenterOfMass());
    btRigidBody* b = backend_->bt();
    // Despite its name, Bullet's call wants the offset from the centre of mass along world axes,
    // hence the plain subtraction.
    return fromBt(b->getVelocityInLocalPoint(toBt(p) - b->getCenterOfMassPosition()));
}

namespace {
// Inertia about world axes times w (for torques given as angular accelerations).
btVector3 worldInertiaTimes(const BodyBackend& bb, const btVector3& w) {
    const btMatrix3x3& R = bb.bt()->getWorldTransform().getBasis();
    btVector3 local = w * R; // R^T w
    // inertia() is diagonal in the body's axes, so the product is per component there and then
    // turned back. With inertia (1, 2, 3) and a body turned 90 degrees about z, w = (0, 2, 0) is
    // local (2, 0, 0) and the result is (0, 2, 0).
    return R * (local * bb.inertia());
}
} // namespace

// A kinematic body, or one without a backend, ignores the call and stores nothing for later.
void RigidBody::addForce(Vec3 f, ForceMode mode) {
    if (!backend_ || backend_->kinematic()) return;
    btVector3 v = toBt(f);
    btVector3 at = backend_->bt()->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: backend_->addForce(v); break;
    // Scaled by mass so the result is the same for any body: 2 m/s² on 1000 kg becomes 2000 N.
    case ForceMode::Acceleration: backend_->addForce(v * mass); break;
    case ForceMode::Impulse: backend_->applyImpulse(v, at); break;
    // Applied at the centre of mass, so it adds no spin.
    case ForceMode::VelocityChange: backend_->applyImpulse(v * mass, at); break;
    }
    backend_->wake();
}

void RigidBody::addForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    if (!backend_ || backend_->kinematic()) return;
    btVector3 r = toBt(p) - backend_->bt()->getCenterOfMassPosition();
    btVector3 v = toBt(f);
    // Only mass is factored in, so the spin that results still depends on the offset and the
    // inertia.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) v *= mass;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        backend_->addForce(v);
        // An off-centre force is split into a central one and its torque: 10 N along x, 1 m above
        // the centre, gives (0, 0, -10) N m.
        backend_->addTorque(r.cross(v));
    } else {
        backend_->applyImpulse(v, toBt(p));
    }
    backend_->wake();
}

// f is in the body's own axes and is turned to world axes first.
void RigidBody::addRelativeForce(Vec3 f, ForceMode mode) {
    addForce(rotation() * f, mode);
}

void RigidBody::addTorque(Vec3 t, ForceMode mode) {
    if (!backend_ || backend_->kinematic()) return;
    btRigidBody* b = backend_->simulated();
    btVector3 v = toBt(t);
    switch (mode) {
    case ForceMode::Force: backend_->addTorque(v); break;
    case ForceMode::Acceleration: backend_->addTorque(worldInertiaTimes(*backend_, v)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(v); break;
    // Added to the present spin directly, so neither mass nor inertia plays a part.
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + v); break;
    }
    backend_->wake();
}

void RigidBody::movePosition(Vec3 p) {
    // The nullopt leaves rotation out of this request, so position and rotation can be set by
    // separate calls.
    if (backend_) backend_->setMoveTarget(toBt(p), std::nullopt);
    else node().setPosition(p);
}
void RigidBody::moveRotation(Quat q) {
    if (backend_) backend_->setMoveTarget(std::nullopt, toBt(q));
    else node().setRotation(q);
}

Vec3 RigidBody::position() const {
    return backend_ ? fromBt(backend_->nodeFrame().getOrigin()) : node().position();
}
Quat RigidBody::rotation() const {
    return backend_ ? fromBt(backend_->nodeFrame().getRotation()) : node().rotation();
}

// The state as the last step left it (a wake clears it at once): asked of every load each frame,
// it reads no Bullet body.
bool RigidBody::isSleeping() const { return backend_ && sleeping_; }
void RigidBody::wakeUp() {
    // Goes through the backend, not btRigidBody::activate: a parked body that is merely activated
    // stays out of the step.
    if (backend_) backend_->wake();
}
void RigidBody::teleport() {
    if (backend_) backend_->requestTeleport();
}
// The diagonal in the body's axes; zero means there is no backend, so check before dividing by it.
Vec3 RigidBody::inertiaTensor() const {
    return backend_ ? fromBt(backend_->inertia()) : Vec3{};
}

} // namespace ly
