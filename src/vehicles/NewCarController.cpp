#include "vehicles/NewCarController.h"

#include <algorithm>
#include <limits>

#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"
#include "vehicles/SteeringWheel.h"

namespace ly {

SharedInstance<NewCarController> NewCarController::Instance;

namespace {
constexpr float kMetresPerSecondToMph = 2.23693629f;
constexpr float kMetresPerSecondToKph = 3.6f;
constexpr float kBrakingSpeedMph = 5;         // above this, rolling forward, the pedal brakes
constexpr float kBrakingMaxAngle = 50;        // degrees between heading and velocity
constexpr float kSteerHelperMaxTurn = 10;     // degrees of yaw per step the aid follows
constexpr float kTractionStep = 10;           // torque change per examined wheel and step
// The hand brake's torque is "as much as it takes"; the wheel solver divides it by the wheel's
// spin inertia, so what reaches a wheel is held to a large finite value.
constexpr float kWheelBrakeCap = 1.0e7f;
// Standing on a moving deck with no pedal down and the wheels all but stopped, the drive holds
// the wheels the way a forklift's park brake does, so the machine rides along instead of rolling
// off; on the yard floor it coasts freely as before. Once held, it holds until a pedal is pressed
// or the tyres are forced faster than walking pace. Measured at the tyres, relative to the deck.
constexpr float kParkEngageSpeed = 0.1f;  // m/s of tyre rolling speed
constexpr float kParkHoldSpeed = 1.4f;    // m/s
constexpr float kParkHoldTorque = 1500;   // N·m per wheel: holds, yet gives way to a hard shove
} // namespace

void NewCarController::registerType(TypeRegistry& r) {
    LY_TYPE(r, NewCarController)
        LY_FIELD(colWheels).range(0, 64)
        LY_FIELD(FrontSteerWheels)
        LY_ENUM(m_CarDriveType, {"FrontWheelDrive", "RearWheelDrive", "FourWheelDrive"})
        LY_FIELDS(m_WheelColliders, m_WheelMeshes, m_CentreOfMassOffset)
        LY_FIELD(m_MaximumSteerAngle).unit("deg")
        LY_FIELD(m_SteerHelper).range(0, 1)
        LY_FIELD(m_TractionControl).range(0, 1)
        LY_FIELD(m_FullTorqueOverAllWheels).unit("N·m")
        LY_FIELD(m_ReverseTorque).unit("N·m")
        LY_FIELD(m_MaxHandbrakeTorque).unit("N·m")
        LY_FIELD(m_Downforce)
        LY_ENUM(m_SpeedType, {"MPH", "KPH"})
        LY_FIELD(m_Topspeed)
        LY_FIELD(m_SlipLimit)
        LY_FIELD(m_BrakeTorque).unit("N·m")
        LY_STATES(m_SteerAngle, m_OldRotation, m_CurrentTorque, m_Rigidbody, AccelInput);
}

void NewCarController::onCreate() {
    Instance.set(this);
    if (WheelCollider* w0 = wheel(0))
        if (RigidBody* body = w0->attachedRigidbody()) body->setCenterOfMass(m_CentreOfMassOffset);
    m_MaxHandbrakeTorque = std::numeric_limits<float>::max();
    m_Rigidbody = getComponent<RigidBody>();
    m_CurrentTorque = m_FullTorqueOverAllWheels - m_TractionControl * m_FullTorqueOverAllWheels;
}

WheelCollider* NewCarController::wheel(int i) const {
    return i >= 0 && size_t(i) < m_WheelColliders.size() ? m_WheelColliders[size_t(i)].get() : nullptr;
}

float NewCarController::CurrentSpeed() const {
    return m_Rigidbody ? m_Rigidbody->velocity().length() * kMetresPerSecondToMph : 0.0f;
}

void NewCarController::Move(float steering, float accel, float footbrake, float handbrake) {
    poseMeshes();
    steering = clamp(steering, -1.0f, 1.0f);
    AccelInput = accel = clamp(accel, 0.0f, 1.0f);
    float brake = -clamp(footbrake, -1.0f, 0.0f);
    handbrake = clamp(handbrake, 0.0f, 1.0f);

    // The on-screen wheel decides the steer angle; the argument is overwritten.
    m_SteerAngle = steering * m_MaximumSteerAngle;
    auto* sw = getComponent<SteeringWheel>();
    m_SteerAngle = (sw ? sw->GetClampedValue() : 0.0f) * m_MaximumSteerAngle;
    int first = FrontSteerWheels ? 0 : 2;
    for (int i = first; i < first + 2; ++i)
        if (WheelCollider* w = wheel(i)) w->steerAngle = m_SteerAngle;

    SteerHelper();
    ApplyDrive(accel, brake);
    ParkHold(accel, brake);
    CapSpeed();
    if (handbrake > 0) {
        float torque = std::min(handbrake * m_MaxHandbrakeTorque, kWheelBrakeCap);
        for (int i = 2; i < 4; ++i)
            if (WheelCollider* w = wheel(i)) w->brakeTorque = torque;
    }
    AddDownForce();
    TractionControl();
}

void NewCarController::poseMeshes() {
    for (int i = 0; i < colWheels; ++i) {
        WheelCollider* w = wheel(i);
        Node* mesh = size_t(i) < m_WheelMeshes.size() ? m_WheelMeshes[size_t(i)].get() : nullptr;
        if (!w || !mesh) continue;
        Vec3 p;
        Quat q;
        w->getWorldPose(p, q);
        mesh->setPositionAndRotation(p, q);
    }
}

void NewCarController::SteerHelper() {
    for (int i = 0; i < 4; ++i) {
        WheelHit hit;
        WheelCollider* w = wheel(i);
        if (w) w->getGroundHit(hit);
        if (hit.normal == Vec3::zero()) return; // a wheel in the air: no aid, old yaw kept
    }
    float yaw = node().eulerAngles().y;
    if (std::fabs(m_OldRotation - yaw) < kSteerHelperMaxTurn && m_Rigidbody) {
        Quat turn = Quat::angleAxis((yaw - m_OldRotation) * m_SteerHelper, Vec3::up());
        m_Rigidbody->setVelocity(turn * m_Rigidbody->velocity());
    }
    m_OldRotation = yaw;
}

void NewCarController::ApplyDrive(float accel, float brake) {
    float thrust = 0;
    int from = 0, to = 0;
    switch (m_CarDriveType) {
    case CarDriveType::FourWheelDrive: thrust = accel * m_CurrentTorque / 4; from = 0; to = colWheels; break;
    case CarDriveType::FrontWheelDrive: thrust = accel * m_CurrentTorque / 2; from = 0; to = 2; break;
    case CarDriveType::RearWheelDrive: thrust = accel * m_CurrentTorque / 2; from = 2; to = 4; break;
    }
    // Wheels outside the driven set get no torque: the reversing rule below drives every wheel,
    // and an undriven wheel left with that torque would go on reversing the machine for good.
    for (int i = 0; i < std::max(colWheels, 4); ++i)
        if (WheelCollider* w = wheel(i)) w->motorTorque = i >= from && i < to ? thrust : 0.0f;

    bool rollingForward = false;
    if (m_Rigidbody && CurrentSpeed() > kBrakingSpeedMph)
        rollingForward = angleBetween(node().forward(), m_Rigidbody->velocity()) < kBrakingMaxAngle;
    for (int i = 0; i < colWheels; ++i) {
        WheelCollider* w = wheel(i);
        if (!w) continue;
        if (rollingForward) {
            w->brakeTorque = m_BrakeTorque * brake;
        } else if (brake > 0) {
            w->brakeTorque = 0;
            w->motorTorque = -m_ReverseTorque * brake;
        }
    }
}

void NewCarController::ParkHold(float accel, float brake) {
    float rolling = 0;
    bool onDeck = false;
    for (int i = 0; i < colWheels; ++i) {
        WheelCollider* w = wheel(i);
        if (!w) continue;
        rolling = std::max(rolling, std::fabs(w->rpm()) * 2 * kPi * w->radius / 60);
        WheelHit hit;
        RigidBody* under = w->getGroundHit(hit) && hit.collider ? hit.collider->attachedRigidbody() : nullptr;
        onDeck = onDeck || (under && under->isKinematic);
    }
    bool hold = onDeck && accel == 0 && brake == 0 && rolling < (m_ParkHeld ? kParkHoldSpeed : kParkEngageSpeed);
    if (!hold && !m_ParkHeld) return;
    for (int i = 0; i < colWheels; ++i)
        if (WheelCollider* w = wheel(i)) w->brakeTorque = hold ? kParkHoldTorque : 0.0f;
    m_ParkHeld = hold;
}

void NewCarController::CapSpeed() {
    if (!m_Rigidbody) return;
    float factor = m_SpeedType == SpeedType::MPH ? kMetresPerSecondToMph
                 : m_SpeedType == SpeedType::KPH ? kMetresPerSecondToKph : 0.0f;
    if (factor == 0) return;
    Vec3 v = m_Rigidbody->velocity();
    if (v.length() * factor > m_Topspeed) m_Rigidbody->setVelocity(v.normalized() * (m_Topspeed / factor));
}

void NewCarController::AddDownForce() {
    WheelCollider* w0 = wheel(0);
    RigidBody* body = w0 ? w0->attachedRigidbody() : nullptr;
    if (!body) return;
    body->addForce(-body->node().up() * m_Downforce * body->velocity().length());
}

void NewCarController::TractionControl() {
    int from = 0, to = 4;
    if (m_CarDriveType == CarDriveType::FrontWheelDrive) to = 2;
    if (m_CarDriveType == CarDriveType::RearWheelDrive) from = 2;
    for (int i = from; i < to; ++i) {
        WheelHit hit; // a wheel in the air reports the empty contact's slip, 0
        if (WheelCollider* w = wheel(i)) w->getGroundHit(hit);
        AdjustTorque(hit.forwardSlip);
    }
}

void NewCarController::AdjustTorque(float forwardSlip) {
    if (forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0) {
        m_CurrentTorque -= kTractionStep * m_TractionControl;
    } else {
        m_CurrentTorque += kTractionStep * m_TractionControl;
        if (m_CurrentTorque > m_FullTorqueOverAllWheels) m_CurrentTorque = m_FullTorqueOverAllWheels;
    }
}

} // namespace ly
