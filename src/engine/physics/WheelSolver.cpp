#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/BackendAccess.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"

namespace ly {

namespace {

// One solver per live world; an expired entry means its world has gone.
std::vector<std::pair<PhysicsWorld*, std::weak_ptr<WheelSolver>>>& registry() {
    static std::vector<std::pair<PhysicsWorld*, std::weak_ptr<WheelSolver>>> r;
    return r;
}

std::shared_ptr<WheelSolver> solverOf(PhysicsWorld& world) {
    auto& r = registry();
    std::erase_if(r, [](auto& e) { return e.second.expired(); });
    for (auto& e : r)
        if (e.first == &world) return e.second.lock();
    auto s = std::make_shared<WheelSolver>(world);
    world.addPreSolveHook([s](float h) { s->step(h); });
    r.emplace_back(&world, s);
    return s;
}

constexpr float kWakeSpin = 0.05f;      // rad/s of spin that keeps the chassis awake
constexpr float kWakeGround = 0.01f;    // m/s of ground motion that wakes a parked vehicle
constexpr float kMinGroundFacing = 0.1f; // hits on walls steeper than this are not ground

// The wheel node's hard point and rotation in the unscaled frame of the body node it hangs
// from (the world when it has none), and its vertical scale.
struct WheelFrame {
    Vec3 point;
    Quat rotation;
    float scaleY = 1;
};
WheelFrame frameUnder(const Node& n, Vec3 center, const Node* top) {
    if (!top) return {n.transformPoint(center), n.rotation(), n.lossyScale().y};
    WheelFrame f{center, Quat::identity(), 1};
    for (const Node* m = &n; m != top; m = m->parent()) {
        f.point = m->localRotation() * scale(m->localScale(), f.point) + m->localPosition();
        f.rotation = m->localRotation() * f.rotation;
        f.scaleY *= m->localScale().y;
    }
    Vec3 s = top->lossyScale();
    f.point = scale(s, f.point);
    f.scaleY *= s.y;
    return f;
}

} // namespace

void WheelSolver::attach(WheelCollider& wheel) {
    PhysicsWorld* world = PhysicsWorld::of(wheel.node());
    if (!world) return;
    auto s = solverOf(*world);
    BackendAccess::solver(wheel) = s;
    for (auto& e : s->entries_)
        if (e.wheel == &wheel) return;
    Entry e;
    e.wheel = &wheel;
    e.memory.omega = BackendAccess::omega(wheel);
    // Creation order keeps the solve independent of enable and disable order.
    auto at = std::find_if(s->entries_.begin(), s->entries_.end(),
                           [&](const Entry& x) { return x.wheel->serial() > wheel.serial(); });
    s->entries_.insert(at, e);
}

void WheelSolver::detach(WheelCollider& wheel) {
    if (auto s = BackendAccess::solver(wheel).lock())
        std::erase_if(s->entries_, [&](const Entry& e) { return e.wheel == &wheel; });
    BackendAccess::solver(wheel).reset();
}

WheelSolver::WheelSolver(PhysicsWorld& world) : world_(world), bullet_(&world.dynamicsWorld()) {
    bullet_->addAction(this);
}

// Runs when the world drops its pre-solve hooks, which it does before its Bullet world goes.
WheelSolver::~WheelSolver() { bullet_->removeAction(this); }

void WheelSolver::step(float h) {
    tasks_.assign(entries_.size(), WheelTask{});
    for (size_t i = 0; i < entries_.size(); ++i) probe(entries_[i], tasks_[i]);
    solveWheels(tasks_, h);
    stepped_ = true;
}

void WheelSolver::updateAction(btCollisionWorld*, btScalar h) {
    if (!stepped_ || tasks_.size() != entries_.size()) return;
    stepped_ = false;
    followChassis(tasks_);
    for (size_t i = 0; i < entries_.size(); ++i) publish(entries_[i], tasks_[i], float(h));
}

void WheelSolver::probe(Entry& e, WheelTask& t) {
    WheelCollider& w = *e.wheel;
    // The hard point and axes through the body's simulated frame, so that they are right
    // within substeps and after a centre-of-mass change.
    RigidBody* rb = w.attachedRigidbody();
    btRigidBody* body = rb ? world_.bulletBody(*rb) : nullptr;
    WheelFrame frame = frameUnder(w.node(), w.center, body ? &rb->node() : nullptr);
    btTransform pose(toBt(frame.rotation), toBt(frame.point));
    if (body) pose = world_.nodeFrame(*rb) * pose;
    float steer = w.steerAngle * kDeg2Rad;
    btVector3 from = pose.getOrigin();
    btVector3 dir = pose.getBasis() * btVector3(0, -1, 0);
    t.forwardAxis = pose.getBasis() * btVector3(std::sin(steer), 0, std::cos(steer)); // + steers right
    t.chassis = body;

    float k = std::fabs(frame.scaleY);
    WheelParams& p = e.params;
    p.radius = w.radius * k;
    p.travel = std::max(0.0f, w.suspensionDistance * k);
    p.inertia = std::max(1e-4f, 0.5f * w.mass * p.radius * p.radius);
    p.spring = std::max(0.0f, w.suspensionSpring.spring);
    p.damper = std::max(0.0f, w.suspensionSpring.damper);
    p.targetPosition = clamp01(w.suspensionSpring.targetPosition);
    p.forward = w.forwardFriction;
    p.sideways = w.sidewaysFriction;
    p.damping = std::max(0.0f, w.wheelDampingRate);
    p.motorTorque = w.motorTorque;
    p.brakeTorque = std::max(0.0f, w.brakeTorque);
    t.params = &p;
    t.memory = &e.memory;

    bool changed = e.motor != w.motorTorque || e.brake != p.brakeTorque || e.steer != w.steerAngle ||
                   !(e.center == w.center);
    e.motor = w.motorTorque;
    e.brake = p.brakeTorque;
    e.steer = w.steerAngle;
    e.center = w.center;
    bool wake = changed || w.motorTorque != 0 || std::fabs(e.memory.omega) > kWakeSpin;

    PhysicsWorld::RayHit hit;
    e.ground = nullptr;
    if (world_.rayCast(from, from + dir * (p.travel + p.radius), hit, rb) &&
        hit.normal.dot(-dir) > kMinGroundFacing) {
        t.grounded = true;
        t.point = hit.point;
        t.normal = hit.normal.normalized();
        t.compression = p.travel - (hit.distance - p.radius);
        btRigidBody* g = btRigidBody::upcast(const_cast<btCollisionObject*>(hit.object));
        if (g && g->isStaticObject() && !g->isKinematicObject()) g = nullptr; // (kinematic: mass 0 too)
        t.ground = g;
        if (g && g->isActive() &&
            g->getVelocityInLocalPoint(hit.point - g->getCenterOfMassPosition()).length() > kWakeGround)
            wake = true; // a ray makes no contact: a moving platform would not wake us itself
        e.ground = hit.collider;
    }
    bool dynamic = body && !body->isStaticOrKinematicObject();
    if (dynamic && wake) world_.wake(body);
    t.applyForces = dynamic && body->isActive();
}

void WheelSolver::publish(Entry& e, const WheelTask& t, float h) {
    WheelCollider& w = *e.wheel;
    float omega = e.memory.omega;
    BackendAccess::omega(w) = omega;
    BackendAccess::rpm(w) = omega * 60.0f / (2.0f * kPi);
    BackendAccess::spinAngle(w) = repeat(BackendAccess::spinAngle(w) + omega * h * kRad2Deg, 360.0f);
    BackendAccess::grounded(w) = t.grounded;
    float travel = e.params.travel;
    BackendAccess::extension(w) = t.grounded ? clamp(travel - t.compression, 0.0f, travel) : travel;
    WheelHit hit;
    if (t.grounded) {
        hit.point = fromBt(t.point);
        hit.normal = fromBt(t.normal);
        btVector3 f = t.forwardDir, s = t.sidewaysDir;
        if (f.fuzzyZero()) { // not solved this step: derive the ground axes from the wheel
            f = t.forwardAxis - t.normal * t.normal.dot(t.forwardAxis);
            f = f.fuzzyZero() ? btVector3(0, 0, 0) : f.normalized();
            s = t.normal.cross(f);
        }
        hit.forwardDir = fromBt(f);
        hit.sidewaysDir = fromBt(s);
        hit.force = t.load;
        hit.forwardSlip = e.memory.forwardSlip;
        hit.sidewaysSlip = e.memory.sidewaysSlip;
        hit.collider = e.ground;
    }
    BackendAccess::hit(w) = hit;
}

} // namespace ly
