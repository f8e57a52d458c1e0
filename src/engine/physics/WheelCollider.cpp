/*
 * Gives a wheel its slip curves, pose, ground hit and registered fields, and ties it to
 * WheelSolver while it is enabled. The getters report from grounded_, hit_, extension_ and
 * spinAngle_, which this code only reads or resets. Enabling attaches the wheel and, when it is
 * not grounded, lets the suspension hang out; disabling detaches it and clears the contact. The
 * field checks ask for curve points in the order that evaluate expects.
 */
#include "platform/WheelCollider.h"

#include <cmath>

#include "engine/physics/WheelSolver.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"

namespace ly {

float WheelFrictionCurve::evaluate(float slip) const {
    float s = std::fabs(slip);
    float v;
    // An extremumSlip of 0 gives the full value at once instead of dividing 0 by 0.
    if (s <= extremumSlip) v = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    else if (s < asymptoteSlip)
        v = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) /
                                (asymptoteSlip - extremumSlip);
    else v = asymptoteValue;
    return v * stiffness;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    // The hit is overwritten even without ground, so the caller is not left with an old contact.
    hit = grounded_ ? hit_ : WheelHit{};
    return grounded_;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Node& n = node();
    position = n.transformPoint(center) - n.up() * extension_;
    // Spin is applied first and steering second, so the axle turns with the steering.
    rotation = n.rotation() * Quat::euler(0, steerAngle, 0) * Quat::euler(spinAngle_, 0, 0);
}

RigidBody* WheelCollider::attachedRigidbody() const {
    return node().getComponentInParent<RigidBody>();
}

void WheelCollider::onEnable() {
    // Extension is a world length: 0.3 at a vertical scale of -2 gives 0.6.
    if (!grounded_) extension_ = suspensionDistance * std::fabs(node().lossyScale().y);
    WheelSolver::attach(*this);
}

void WheelCollider::onDisable() {
    WheelSolver::detach(*this);
    // Out of the simulation: nothing touches the ground.
    grounded_ = false;
    // The groundHit fields read hit_ without testing grounded_, so an old contact would still show
    // there.
    hit_ = WheelHit{};
}

// A wheel disabled before it is destroyed is detached twice, so detach must accept one already
// gone.
void WheelCollider::onDestroy() { WheelSolver::detach(*this); }

namespace {

void checkCurve(const char* name, const WheelFrictionCurve& c, std::vector<FieldProblem>& out) {
    std::string n = name;
    if (c.extremumSlip < 0) out.push_back({n + ".extremumSlip", "must be >= 0"});
    // Equal slips pass: evaluate then skips the sloping part and goes straight to asymptoteValue.
    if (c.asymptoteSlip < c.extremumSlip)
        out.push_back({n + ".asymptoteSlip", "must be >= extremumSlip"});
    if (c.extremumValue < 0) out.push_back({n + ".extremumValue", "must be >= 0"});
    if (c.asymptoteValue < 0) out.push_back({n + ".asymptoteValue", "must be >= 0"});
    if (c.stiffness < 0) out.push_back({n + ".stiffness", "must be >= 0"});
}

template <class B>
void curveFields(B& b, const char* prefix, WheelFrictionCurve WheelCollider::*curve) {
    std::string p = prefix;
    auto name = [&](const char* leaf) { return (p + "." + leaf); }; // the table copies names
    b.field(name("extremumSlip").c_str(), curve, &WheelFrictionCurve::extremumSlip)
        .field(name("extremumValue").c_str(), curve, &WheelFrictionCurve::extremumValue)
        .field(name("asymptoteSlip").c_str(), curve, &WheelFrictionCurve::asymptoteSlip)
        .field(name("asymptoteValue").c_str(), curve, &WheelFrictionCurve::asymptoteValue)
        .field(name("stiffness").c_str(), curve, &WheelFrictionCurve::stiffness);
}

} // namespace

void WheelCollider::registerType(TypeRegistry& r) {
    using W = WheelCollider;
    auto b = LY_TYPE(r, WheelCollider);
    b LY_FIELD(radius).range(0, 100).unit("m")
        LY_FIELD(mass).range(0, 1e6).unit("kg")
        LY_FIELDS(suspensionDistance, suspensionSpring.spring, suspensionSpring.damper,
                  suspensionSpring.targetPosition, center);
    curveFields(b, "forwardFriction", &W::forwardFriction);
    curveFields(b, "sidewaysFriction", &W::sidewaysFriction);
    b LY_FIELD(wheelDampingRate)
        LY_FIELDS(motorTorque, brakeTorque, steerAngle)
        .state("rpm", &W::rpm_)
        .state("isGrounded", &W::grounded_)
        .field("groundHit.point", &W::hit_, &WheelHit::point, Private)
        .field("groundHit.normal", &W::hit_, &WheelHit::normal, Private)
        .field("groundHit.force", &W::hit_, &WheelHit::force, Private)
        .field("groundHit.forwardSlip", &W::hit_, &WheelHit::forwardSlip, Private)
        .field("groundHit.sidewaysSlip", &W::hit_, &WheelHit::sidewaysSlip, Private)
        .validate([](W& w, std::vector<FieldProblem>& out) {
            if (!(w.radius > 0)) out.push_back({"radius", "must be > 0"});
            if (!(w.mass > 0)) out.push_back({"mass", "must be > 0"});
            if (w.suspensionDistance < 0) out.push_back({"suspensionDistance", "must be >= 0"});
            if (w.suspensionSpring.spring < 0) out.push_back({"suspensionSpring.spring", "must be >= 0"});
            if (w.suspensionSpring.damper < 0) out.push_back({"suspensionSpring.damper", "must be >= 0"});
            float tp = w.suspensionSpring.targetPosition;
            // A share of the travel: in the wheel dynamics, 0.5 with 0.3 m of travel puts the
            // spring's rest point at 0.15 m.
            if (tp < 0 || tp > 1) out.push_back({"suspensionSpring.targetPosition", "must be within 0..1"});
            checkCurve("forwardFriction", w.forwardFriction, out);
            checkCurve("sidewaysFriction", w.sidewaysFriction, out);
            if (w.wheelDampingRate < 0) out.push_back({"wheelDampingRate", "must be >= 0"});
            if (w.brakeTorque < 0) out.push_back({"brakeTorque", "must be >= 0"});
            if (!w.attachedRigidbody())
                out.push_back({"", "needs a RigidBody on its node or a parent node"});
        });
}

} // namespace ly
