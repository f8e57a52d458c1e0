#include "engine/physics/WheelDynamics.h"

#include <algorithm>
#include <cmath>

namespace ly {

float wheelGripLimit(const WheelFrictionCurve& c, float slip) {
    if (std::fabs(slip) <= c.extremumSlip) return c.extremumValue * c.stiffness;
    return c.evaluate(slip);
}

namespace {

constexpr float kAnchorRate = 0.2f;   // share of the anchor drift taken back per step
constexpr float kAnchorSlip = 0.1f;   // m of drift after which the anchor is given up
constexpr float kStopRate = 0.2f;     // share of a bottomed-out overlap pushed out per step

// A dynamic body the rows push on, with its velocity as the solve goes.
struct SolverBody {
    btRigidBody* rb = nullptr;
    btVector3 v, w, v0, w0, com;
    btScalar invMass = 0;
    btMatrix3x3 invI;

    btVector3 velocityAt(const btVector3& r) const { return v + w.cross(r); }
};

// One row direction with its responses precomputed: speeds and pushes along it are then a
// few dot products.
struct Axis {
    btVector3 d{0, 0, 0};
    btVector3 angA{0, 0, 0}, respA{0, 0, 0}, angB{0, 0, 0}, respB{0, 0, 0};
    float k = 0; // inverse effective mass of the pair along d
};

// The rows of one grounded wheel.
struct Rows {
    WheelTask* task = nullptr;
    int a = -1, b = -1;              // solver bodies: chassis, dynamic ground (-1: none)
    btVector3 groundVelocity{0, 0, 0}; // velocity of a kinematic ground at the contact
    btVector3 ra, rb, n, f, s;
    Axis an, af, as;
    float spinInv = 0, inertia = 1, radius = 0.5f;
    bool spring = false;
    float springGamma = 0, springBias = 0, stopTarget = 0;
    float slopeF = 0, slopeS = 0;    // grip per unit slip times load; 0: stiff
    float vref = 1, targetF = 0, targetS = 0, gripF = 0, gripS = 0, maxBrake = 0;
    float pSpring = 0, pStop = 0, pF = 0, pS = 0, pBrake = 0;
    bool sliding = false;            // the tyre is at its grip limit
};

int bodyIndex(std::vector<SolverBody>& bodies, btRigidBody* rb, float h) {
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].rb == rb) return int(i);
    SolverBody sb;
    sb.rb = rb;
    sb.invMass = rb->getInvMass();
    sb.invI = rb->getInvInertiaTensorWorld();
    sb.com = rb->getCenterOfMassPosition();
    // The velocity the world's solver will start from: this step's forces already added.
    sb.v0 = rb->getLinearVelocity() + rb->getTotalForce() * (sb.invMass * h);
    sb.w0 = rb->getAngularVelocity() + sb.invI * rb->getTotalTorque() * h;
    sb.v = sb.v0;
    sb.w = sb.w0;
    bodies.push_back(sb);
    return int(bodies.size() - 1);
}

bool isDynamic(const btRigidBody* rb) {
    return rb && !rb->isStaticOrKinematicObject() && rb->getInvMass() > 0;
}

btVector3 relativeVelocity(const Rows& r, const std::vector<SolverBody>& bodies) {
    btVector3 v = bodies[r.a].velocityAt(r.ra);
    return r.b >= 0 ? v - bodies[r.b].velocityAt(r.rb) : v - r.groundVelocity;
}

Axis makeAxis(const Rows& r, const std::vector<SolverBody>& bodies, const btVector3& d) {
    Axis a;
    a.d = d;
    const SolverBody& A = bodies[r.a];
    a.angA = r.ra.cross(d);
    a.respA = A.invI * a.angA;
    a.k = float(A.invMass + a.angA.dot(a.respA));
    if (r.b >= 0) {
        const SolverBody& B = bodies[r.b];
        a.angB = r.rb.cross(d);
        a.respB = B.invI * a.angB;
        a.k += float(B.invMass + a.angB.dot(a.respB));
    }
    return a;
}

// Speed of the chassis at the contact relative to the ground, along an axis.
float speedAlong(const Rows& r, const Axis& a, const std::vector<SolverBody>& bodies) {
    const SolverBody& A = bodies[r.a];
    btScalar v = A.v.dot(a.d) + A.w.dot(a.angA);
    if (r.b >= 0) v -= bodies[r.b].v.dot(a.d) + bodies[r.b].w.dot(a.angB);
    else v -= r.groundVelocity.dot(a.d);
    return float(v);
}

// An impulse on the chassis along an axis, and its reaction on the ground.
void pushAlong(Rows& r, const Axis& a, std::vector<SolverBody>& bodies, float impulse) {
    SolverBody& A = bodies[r.a];
    A.v += a.d * (A.invMass * impulse);
    A.w += a.respA * impulse;
    if (r.b >= 0) {
        SolverBody& B = bodies[r.b];
        B.v -= a.d * (B.invMass * impulse);
        B.w -= a.respB * impulse;
    }
}

btVector3 anchorWorld(const WheelTask& t) {
    return t.ground ? t.ground->getWorldTransform() * t.memory->anchor : t.memory->anchor;
}
void setAnchor(WheelTask& t, const btVector3& world) {
    t.memory->anchor = t.ground ? t.ground->getWorldTransform().invXform(world) : world;
    t.memory->anchorOn = t.ground;
}

// A wheel that exerts no force: it spins freely, or rolls along with a chassis that the
// simulation does not move by forces.
void spinUnloaded(WheelTask& t, float h) {
    const WheelParams& p = *t.params;
    WheelMemory& m = *t.memory;
    m.sticky = false;
    m.forwardSlip = m.sidewaysSlip = 0;
    m.spring = m.stop = m.forward = m.sideways = m.brake = 0;
    m.rolling = false;
    if (t.grounded && t.chassis) {
        btVector3 f = t.forwardAxis - t.normal * t.normal.dot(t.forwardAxis);
        btVector3 v = t.chassis->getVelocityInLocalPoint(t.point - t.chassis->getCenterOfMassPosition());
        m.omega = f.fuzzyZero() ? 0.0f : float(v.dot(f.normalized())) / p.radius;
        t.load = std::max(0.0f, p.spring * (t.compression - p.targetPosition * p.travel));
        return;
    }
    if (t.grounded) {
        m.omega = 0;
        return;
    }
    float stop = p.brakeTorque * h / p.inertia;
    m.omega = std::fabs(m.omega) <= stop ? 0.0f : m.omega - std::copysign(stop, m.omega);
}

// Standing still: the contact is held on an anchor point of the ground (sideways always,
// along the rolling direction only when braked), so that nothing creeps or skids.
void holdAnchor(WheelTask& t, Rows& r, bool braked, float h) {
    WheelMemory& m = *t.memory;
    if (!m.sticky || m.anchorOn != t.ground) setAnchor(t, t.point); // new, or onto other ground
    m.sticky = true;
    btVector3 d = t.point - anchorWorld(t);
    d -= r.n * r.n.dot(d);
    if (d.length() > kAnchorSlip) { // it slid after all: hold where it is now
        setAnchor(t, t.point);
        d.setZero();
    }
    if (!braked) { // rolls freely: the anchor travels along
        btVector3 along = r.f * r.f.dot(d);
        setAnchor(t, anchorWorld(t) + along);
        d -= along;
    }
    r.targetF = -kAnchorRate * float(d.dot(r.f)) / h;
    r.targetS = -kAnchorRate * float(d.dot(r.s)) / h;
}

// Grip limits and the softness of the tyre rows: stiff while standing on an anchor, else the
// rising part of the slip curves as a slip-proportional force.
void tyreLaw(Rows& r, const WheelParams& p, const WheelMemory& m, bool stickyF, bool stickyS, float vf) {
    r.gripF = wheelGripLimit(p.forward, stickyF ? 0 : m.forwardSlip);
    r.gripS = wheelGripLimit(p.sideways, stickyS ? 0 : m.sidewaysSlip);
    auto slope = [](const WheelFrictionCurve& c) {
        return c.extremumSlip > 0 ? c.extremumValue * c.stiffness / c.extremumSlip : 0.0f;
    };
    r.slopeF = stickyF ? 0.0f : slope(p.forward);
    r.slopeS = stickyS ? 0.0f : slope(p.sideways);
    r.vref = std::max(std::fabs(vf), kWheelMinSlipSpeed);
}

bool buildRows(WheelTask& t, std::vector<SolverBody>& bodies, float h, Rows& r) {
    const WheelParams& p = *t.params;
    WheelMemory& m = *t.memory;
    r.task = &t;
    r.n = t.normal.normalized();
    r.f = t.forwardAxis - r.n * r.n.dot(t.forwardAxis);
    if (r.f.length2() < 1e-8f) return false;
    r.f.normalize();
    r.s = r.n.cross(r.f); // to the wheel's right
    r.a = bodyIndex(bodies, t.chassis, h);
    r.ra = t.point - bodies[r.a].com;
    if (isDynamic(t.ground) && t.ground->isActive()) { // a sleeping ground stays asleep
        r.b = bodyIndex(bodies, t.ground, h);
        r.rb = t.point - bodies[r.b].com;
    } else if (t.ground) {
        r.groundVelocity = t.ground->getVelocityInLocalPoint(t.point - t.ground->getCenterOfMassPosition());
    }
    r.an = makeAxis(r, bodies, r.n);
    r.af = makeAxis(r, bodies, r.f);
    r.as = makeAxis(r, bodies, r.s);
    r.radius = p.radius;
    r.inertia = p.inertia;
    r.spinInv = p.radius * p.radius / p.inertia;

    // Implicit spring and damper: stable at any step for any sprung mass.
    float soft = p.spring * h + p.damper;
    r.spring = soft > 0;
    if (r.spring) {
        r.springGamma = 1.0f / (h * soft);
        r.springBias = p.spring * (t.compression - p.targetPosition * p.travel) / soft;
    }
    float over = t.compression - p.travel;
    r.stopTarget = over < 0 ? -over / h : -kStopRate * over / h;
    r.maxBrake = p.brakeTorque * h;

    // Standing still without drive: hold an anchor instead of creeping.
    btVector3 vr = relativeVelocity(r, bodies);
    float vf = float(vr.dot(r.f)), vs = float(vr.dot(r.s));
    bool driven = std::fabs(p.motorTorque) > p.brakeTorque;
    bool stickyS = std::sqrt(vf * vf + vs * vs) < kWheelStickySpeed && !driven;
    bool stickyF = stickyS && p.brakeTorque > 0;
    if (stickyS) holdAnchor(t, r, stickyF, h);
    else m.sticky = false;
    tyreLaw(r, p, *t.memory, stickyF, stickyS, vf);
    return true;
}

void solveSuspension(Rows& r, std::vector<SolverBody>& bodies) {
    if (r.spring) {
        float u = -speedAlong(r, r.an, bodies);
        float p = std::max(0.0f, r.pSpring + (u + r.springBias - r.springGamma * r.pSpring) /
                                                 (r.an.k + r.springGamma));
        pushAlong(r, r.an, bodies, p - r.pSpring);
        r.pSpring = p;
    }
    float u = -speedAlong(r, r.an, bodies);
    float p = std::max(0.0f, r.pStop + (u - r.stopTarget) / r.an.k);
    pushAlong(r, r.an, bodies, p - r.pStop);
    r.pStop = p;
}

// Tyre rows: the slip-curve law F = grip slope × load × slip, solved implicitly, bounded by
// the friction ellipse of the load; the forward row turns the wheel as it pushes.
void solveTyre(Rows& r, std::vector<SolverBody>& bodies) {
    WheelMemory& m = *r.task->memory;
    float load = r.pSpring + r.pStop;
    float f = 0, s = 0;
    r.sliding = false;
    if (load > 0) {
        float slipF = speedAlong(r, r.af, bodies) - m.omega * r.radius;
        float slipS = speedAlong(r, r.as, bodies);
        float gf = r.slopeF > 0 ? r.vref / (r.slopeF * load) : 0.0f;
        float gs = r.slopeS > 0 ? r.vref / (r.slopeS * load) : 0.0f;
        f = r.pF - (slipF - r.targetF + gf * r.pF) / (r.af.k + r.spinInv + gf);
        s = r.pS - (slipS - r.targetS + gs * r.pS) / (r.as.k + gs);
        float mf = r.gripF * load, ms = r.gripS * load;
        float q = (mf > 0 ? f * f / (mf * mf) : (f != 0 ? INFINITY : 0)) +
                  (ms > 0 ? s * s / (ms * ms) : (s != 0 ? INFINITY : 0));
        if (q > 1) {
            r.sliding = true;
            float k = std::isinf(q) ? 0.0f : 1.0f / std::sqrt(q);
            f = mf > 0 ? f * k : 0;
            s = ms > 0 ? s * k : 0;
        }
    }
    pushAlong(r, r.af, bodies, f - r.pF);
    pushAlong(r, r.as, bodies, s - r.pS);
    m.omega -= (f - r.pF) * r.radius / r.inertia;
    r.pF = f;
    r.pS = s;
    // The brake last, so that a held wheel ends the step held.
    if (r.maxBrake > 0) {
        float want = r.pBrake - m.omega * r.inertia;
        float b = std::clamp(want, -r.maxBrake, r.maxBrake);
        m.omega = b == want ? 0.0f : m.omega + (b - r.pBrake) / r.inertia; // held: exactly still
        r.pBrake = b;
    }
}

// Starts from the last step's forces: the solve then only corrects what changed, instead of
// leaving a different unconverged remainder every step (felt as jitter at rest).
void warmStart(Rows& r, std::vector<SolverBody>& bodies, float h) {
    WheelMemory& m = *r.task->memory;
    r.pSpring = r.spring ? m.spring * h : 0;
    r.pStop = m.stop * h;
    r.pF = m.forward * h;
    r.pS = m.sideways * h;
    r.pBrake = std::clamp(m.brake * h, -r.maxBrake, r.maxBrake);
    pushAlong(r, r.an, bodies, r.pSpring + r.pStop);
    pushAlong(r, r.af, bodies, r.pF);
    pushAlong(r, r.as, bodies, r.pS);
    m.omega += (r.pBrake - r.pF * r.radius) / r.inertia;
}

void finish(Rows& r, const std::vector<SolverBody>& bodies, float h) {
    WheelTask& t = *r.task;
    WheelMemory& m = *t.memory;
    m.spring = r.pSpring / h;
    m.stop = r.pStop / h;
    m.forward = r.pF / h;
    m.sideways = r.pS / h;
    m.brake = r.pBrake / h;
    btVector3 vr = relativeVelocity(r, bodies);
    float vf = float(vr.dot(r.f));
    float denom = std::max(std::fabs(vf), kWheelMinSlipSpeed);
    m.slipSpeed = vf - m.omega * r.radius;
    m.forwardSlip = m.slipSpeed / denom;
    // A gripping wheel that its brake does not hold turns with the ground after the world step.
    bool held = r.maxBrake > 0 && std::fabs(r.pBrake) < r.maxBrake;
    m.rolling = !r.sliding && !held;
    m.sidewaysSlip = float(vr.dot(r.s)) / denom;
    t.load = (r.pSpring + r.pStop) / h;
    t.forwardDir = r.f;
    t.sidewaysDir = r.s;
}

} // namespace

void solveWheels(std::vector<WheelTask>& tasks, float h, int iterations) {
    if (h <= 0) return;
    std::vector<SolverBody> bodies;
    std::vector<Rows> rows;
    bodies.reserve(tasks.size() * 2);
    rows.reserve(tasks.size());
    for (WheelTask& t : tasks) {
        const WheelParams& p = *t.params;
        WheelMemory& m = *t.memory;
        t.load = 0;
        t.forwardDir = t.sidewaysDir = btVector3(0, 0, 0);
        m.omega = (m.omega + h * p.motorTorque / p.inertia) / (1 + h * p.damping / p.inertia);
        Rows r;
        if (t.grounded && t.applyForces && isDynamic(t.chassis) && buildRows(t, bodies, h, r))
            rows.push_back(r);
        else
            spinUnloaded(t, h);
    }
    for (Rows& r : rows) warmStart(r, bodies, h);
    for (int it = 0; it < iterations; ++it)
        for (Rows& r : rows) {
            solveSuspension(r, bodies);
            solveTyre(r, bodies);
        }
    for (Rows& r : rows) finish(r, bodies, h);
    for (SolverBody& b : bodies) {
        b.rb->setLinearVelocity(b.rb->getLinearVelocity() + (b.v - b.v0));
        b.rb->setAngularVelocity(b.rb->getAngularVelocity() + (b.w - b.w0));
    }
}

void followChassis(std::vector<WheelTask>& tasks) {
    for (WheelTask& t : tasks) {
        WheelMemory& m = *t.memory;
        if (!m.rolling) continue;
        btVector3 v = t.chassis->getVelocityInLocalPoint(t.point - t.chassis->getCenterOfMassPosition());
        if (t.ground) v -= t.ground->getVelocityInLocalPoint(t.point - t.ground->getCenterOfMassPosition());
        m.omega = (float(v.dot(t.forwardDir)) - m.slipSpeed) / t.params->radius;
    }
}

} // namespace ly
