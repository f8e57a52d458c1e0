#include "engine/physics/JointBackend.h"

#include <algorithm>

#include "engine/core/BackendAccess.h"
#include "engine/physics/BodyBackend.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Overlaps.h"
#include "platform/ConfigurableJoint.h"
#include "platform/FixedJoint.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"

namespace ly {

namespace {
// A heavy load on a light hook needs many more solver passes than the scene default.
constexpr int kJointIterations = 100;

constexpr float kStopErp = 0.8f; // how much of a limit's error is corrected per step

btTransform shiftBy(const btVector3& d) { return btTransform(btQuaternion::getIdentity(), d); }

// The joint frame in the body node's frame: x along axis, y along secondaryAxis made square.
btMatrix3x3 jointBasis(Vec3 axis, Vec3 secondary) {
    btVector3 x = toBt(axis).normalized();
    btVector3 y = toBt(secondary);
    y = (y - x * x.dot(y)).normalized();
    btVector3 z = x.cross(y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

// The middle Euler axis is singular at 90 degrees: put a lone locked (twist) axis there.
RotateOrder orderFor(const ConfigurableJoint& j) {
    bool lx = j.angularXMotion == JointMotion::Locked, ly_ = j.angularYMotion == JointMotion::Locked,
         lz = j.angularZMotion == JointMotion::Locked;
    if (lx + ly_ + lz != 1) return RO_XYZ;
    if (lx) return RO_YXZ;
    if (lz) return RO_XZY;
    return RO_XYZ;
}
} // namespace

JointBackend::JointBackend(BulletWorld& world, Joint& joint) : world_(world), joint_(joint) {
    configurable_ = dynamic_cast<ConfigurableJoint*>(&joint);
    fixed_ = dynamic_cast<FixedJoint*>(&joint);
    BackendAccess::backend(joint) = this;
}

JointBackend::~JointBackend() {
    drop();
    BackendAccess::backend(joint_) = nullptr;
}

JointBackend::Geometry JointBackend::geometry() const {
    Geometry g;
    RigidBody* connected = joint_.connectedBody.get();
    g.connected = connected ? connected->serial() : 0;
    if (configurable_) {
        g.anchor = configurable_->anchor;
        g.axis = configurable_->axis;
        g.secondary = configurable_->secondaryAxis;
        g.collide = configurable_->enableCollision;
    }
    return g;
}

void JointBackend::sync() {
    BodyBackend* a = world_.bodyBackendOf(joint_.node());
    RigidBody* connected = joint_.connectedBody.get();
    BodyBackend* b = connected ? BulletWorld::backendOf(*connected) : nullptr;
    // A connected body that is out of the simulation (disabled) leaves the joint waiting, and
    // so does a body welded into another by some other joint.
    bool waiting = !a || (connected && !b) || a == b ||
                   (!welded_ && (a->host() || (b && b->host())));
    bool made = constraint_ || welded_;
    if (made && (waiting || a != a_ || b != b_ || !(geometry() == made_))) drop();
    if (waiting) return;
    bool gaveWay = hasBroken_ && broken_ == geometry();
    if (!constraint_ && !welded_ && !gaveWay && !outOfReach(a, b)) make(a, b);
    if (!constraint_ && !welded_) return;
    if (welded_) return;
    applyFrames();
    applyLimits();
}

bool JointBackend::outOfReach(BodyBackend* a, BodyBackend* b) {
    if (!fixed_ || !b) return false;
    float d = distance(a->component().node().position(), b->component().node().position());
    bool far = !(d <= FixedJoint::kMaxReach);
    if (far && !(hasRefused_ && refused_ == geometry())) {
        refused_ = geometry();
        hasRefused_ = true;
        Log::line("FixedJoint on " + joint_.node().path() + ": " + b->component().node().path() + " is " +
                  std::to_string(int(d)) + " m away, beyond the " + std::to_string(int(FixedJoint::kMaxReach)) +
                  " m a fixed joint holds; not joined");
    }
    return far;
}

namespace {
// Deeper than the solver ever leaves a resting contact: the bodies are being forced through.
constexpr float kGiveWayDepth = 0.25f;

// The deepest penetration of a body into static geometry in the last step (0: none): only the
// pairs of the body with what is around it are looked at, not every contact in the world.
float deepestIntoStatic(btCollisionWorld& w, btCollisionObject* body) {
    btBroadphaseProxy* self = body->getBroadphaseHandle();
    if (!self) return 0;
    btManifoldArray manifolds;
    float deepest = 0;
    forEachOverlap(*w.getBroadphase(), body, [&](btBroadphaseProxy* p, const btCollisionObject* o) {
        if (!o->isStaticObject() || !o->hasContactResponse()) return;
        btBroadphasePair* pair = w.getPairCache()->findPair(self, p);
        if (!pair || !pair->m_algorithm) return;
        manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m)
            for (int k = 0; k < manifolds[m]->getNumContacts(); ++k)
                deepest = std::max(deepest, -float(manifolds[m]->getContactPoint(k).getDistance()));
    });
    return deepest;
}
} // namespace

void JointBackend::checkHold() {
    if (!fixed_ || (!welded_ && !constraint_)) return;
    btCollisionWorld& w = world_.dynamicsWorld();
    // A weld is one body, the host's; a constraint holds two.
    float depth = deepestIntoStatic(w, (welded_ ? b_ : a_)->bt());
    if (!welded_ && b_) depth = std::max(depth, deepestIntoStatic(w, b_->bt()));
    if (depth <= kGiveWayDepth) return;
    broken_ = geometry();
    hasBroken_ = true;
    Log::line("FixedJoint on " + joint_.node().path() + " gave way: pressed " +
              std::to_string(int(depth * 100)) + " cm into the ground");
    drop();
}

bool JointBackend::canWeld(BodyBackend* a, BodyBackend* b) const {
    // Only a plain dynamic body joins another: not a chain, nor a body other joints or wheels
    // hold, which must stay a body of its own.
    return fixed_ && b && !a->kinematic() && !a->host() && !a->hasGuests() && !b->host() &&
           !world_.constrains(a, this) &&
           !a->component().node().getComponentInChildren<WheelCollider>(true);
}

void JointBackend::make(BodyBackend* a, BodyBackend* b) {
    a_ = a;
    b_ = b;
    made_ = geometry();
    if (canWeld(a, b)) {
        a->weldTo(b);
        welded_ = true;
        return;
    }
    // Frames come from the nodes' poses: where the game has put the bodies this frame.
    const Node& nodeA = a->component().node();
    btTransform poseA = worldPose(nodeA);
    nodeFrameA_.setIdentity();
    if (configurable_) {
        btVector3 anchor = poseA.inverse()(toBt(nodeA.transformPoint(configurable_->anchor)));
        nodeFrameA_ = btTransform(jointBasis(configurable_->axis, configurable_->secondaryAxis),
                                  anchor);
    }
    btTransform world = poseA * nodeFrameA_;
    nodeFrameB_ = b ? worldPose(b->component().node()).inverse() * world : world;
    btRigidBody& rbB = b ? *b->bt() : btTypedConstraint::getFixedBody();
    inA_ = shiftBy(-a->com()) * nodeFrameA_;
    inB_ = b ? shiftBy(-b->com()) * nodeFrameB_ : nodeFrameB_;
    if (fixed_) constraint_ = std::make_unique<btFixedConstraint>(*a->bt(), rbB, inA_, inB_);
    else
        constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*a->bt(), rbB, inA_, inB_,
                                                                        orderFor(*configurable_));
    constraint_->setOverrideNumSolverIterations(kJointIterations);
    for (int i = 0; i < 6; ++i) {
        constraint_->setParam(BT_CONSTRAINT_STOP_ERP, kStopErp, i);
        constraint_->setParam(BT_CONSTRAINT_STOP_CFM, 0, i);
    }
    bool noCollision = fixed_ || !made_.collide;
    world_.dynamicsWorld().addConstraint(constraint_.get(), noCollision);
    comA_ = a->comVersion();
    comB_ = b ? b->comVersion() : 0;
    limits_.fill(-12345.f); // forces the first application
    a->wake();
    if (b) b->wake();
}

void JointBackend::drop() {
    if (welded_) {
        welded_ = false;
        if (a_ && a_->host()) a_->unweld();
        a_ = b_ = nullptr;
        return;
    }
    if (!constraint_) return;
    world_.dynamicsWorld().removeConstraint(constraint_.get());
    constraint_.reset();
    if (a_) a_->wake();
    if (b_) b_->wake();
    a_ = b_ = nullptr;
}

void JointBackend::bodyGone(BodyBackend* b) {
    if (b && (b == a_ || b == b_)) {
        if (b == a_) a_ = nullptr;
        if (b == b_) b_ = nullptr;
        drop();
    }
}

void JointBackend::applyFrames() {
    if (!constraint_) return;
    unsigned ca = a_->comVersion(), cb = b_ ? b_->comVersion() : 0;
    if (ca == comA_ && cb == comB_) return;
    comA_ = ca;
    comB_ = cb;
    inA_ = shiftBy(-a_->com()) * nodeFrameA_;
    inB_ = b_ ? shiftBy(-b_->com()) * nodeFrameB_ : nodeFrameB_;
    constraint_->setFrames(inA_, inB_);
}

void JointBackend::followBody() {
    if (!constraint_ || !follows_) return;
    const btTransform& ta = a_->bt()->getWorldTransform();
    btTransform tb = b_ ? b_->bt()->getWorldTransform() : btTransform::getIdentity();
    btTransform frameA = ta * inA_;
    btVector3 diff = frameA.getBasis().transpose() * ((tb * inB_).getOrigin() - frameA.getOrigin());
    btVector3 lo = lo_, hi = hi_;
    for (int i = 0; i < 3; ++i) {
        bool locked = lo_[i] == hi_[i] && lo_[i] == 0;
        if (locked) diff[i] = 0;
        else if (lo_[i] <= hi_[i]) lo[i] -= diff[i], hi[i] -= diff[i]; // limited: limits move too
    }
    constraint_->setFrames(inA_ * shiftBy(diff), inB_);
    constraint_->setLinearLowerLimit(lo);
    constraint_->setLinearUpperLimit(hi);
}

void JointBackend::applyLimits() {
    if (!configurable_) return; // a fixed joint locks every axis by itself
    const ConfigurableJoint& j = *configurable_;
    std::array<float, 9> now{float(j.xMotion),        float(j.yMotion),
                             float(j.zMotion),        float(j.angularXMotion),
                             float(j.angularYMotion), float(j.angularZMotion),
                             j.linearLimit.limit,     j.linearLimit.bounciness,
                             j.linearLimit.contactDistance};
    if (now == limits_) return;
    limits_ = now;
    const float limit = std::max(0.0f, j.linearLimit.limit); // a negative limit acts as 0
    btVector3 lo, hi;
    const JointMotion linear[3] = {j.xMotion, j.yMotion, j.zMotion};
    for (int i = 0; i < 3; ++i) {
        switch (linear[i]) {
        case JointMotion::Locked: lo[i] = hi[i] = 0; break;
        case JointMotion::Limited: lo[i] = -limit, hi[i] = limit; break;
        case JointMotion::Free: lo[i] = 1, hi[i] = -1; break; // lower above upper: free
        }
        constraint_->setBounce(i, j.linearLimit.bounciness);
    }
    constraint_->setLinearLowerLimit(lo);
    constraint_->setLinearUpperLimit(hi);
    lo_ = lo;
    hi_ = hi;
    follows_ = !(lo.isZero() && hi.isZero());
    if (!follows_) constraint_->setFrames(inA_, inB_); // locked again: back where it was made
    const JointMotion angular[3] = {j.angularXMotion, j.angularYMotion, j.angularZMotion};
    for (int i = 0; i < 3; ++i) {
        bool free = angular[i] == JointMotion::Free;
        lo[i] = free ? 1 : 0;
        hi[i] = free ? -1 : 0;
    }
    constraint_->setAngularLowerLimit(lo);
    constraint_->setAngularUpperLimit(hi);
    a_->wake();
    if (b_) b_->wake();
}

Vec3 JointBackend::connectedAnchor() const {
    return constraint_ ? fromBt(nodeFrameB_.getOrigin()) : Vec3{};
}

} // namespace ly
