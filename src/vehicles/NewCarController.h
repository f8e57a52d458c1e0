#pragma once
/// The drive of the small pedal-and-wheel machine (the forklift): traction control, a steering
/// aid that turns the velocity with the body, a speed cap and speed-proportional downforce. Its
/// one pedal axis brakes while rolling forward and reverses at low speed; the steer angle always
/// comes from the on-screen SteeringWheel on its own node. Front or rear pair steers.
#include <vector>

#include "platform/Component.h"
#include "platform/Instance.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class Node;
class RigidBody;
class TypeRegistry;
class WheelCollider;

enum class CarDriveType : int { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
enum class SpeedType : int { MPH = 0, KPH = 1 };

class NewCarController : public Behaviour {
public:
    int colWheels = 4;                    ///< wheels that are posed, driven (4WD) and braked
    bool FrontSteerWheels = true;         ///< true: wheels 0 and 1 steer; false: 2 and 3
    CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
    std::vector<Ref<WheelCollider>> m_WheelColliders = std::vector<Ref<WheelCollider>>(4); ///< 0, 1 front; 2, 3 rear
    std::vector<Ref<Node>> m_WheelMeshes = std::vector<Ref<Node>>(4);                    ///< same order
    Vec3 m_CentreOfMassOffset;            ///< m, given to the body at start
    float m_MaximumSteerAngle = 0;        ///< degrees at full wheel lock
    float m_SteerHelper = 0;              ///< 0..1 share of the yaw change given to the velocity
    float m_TractionControl = 0;          ///< 0..1
    float m_FullTorqueOverAllWheels = 0;  ///< N·m in total
    float m_ReverseTorque = 0;            ///< N·m per wheel when reversing
    float m_MaxHandbrakeTorque = 0;       ///< N·m; set at start to the largest finite float
    float m_Downforce = 100;              ///< N per m/s
    SpeedType m_SpeedType = SpeedType::MPH;
    float m_Topspeed = 200;               ///< in the unit of m_SpeedType
    float m_SlipLimit = 0;                ///< forward slip above which traction control cuts
    float m_BrakeTorque = 0;              ///< N·m per wheel for the foot brake

    /// The newest controller.
    static SharedInstance<NewCarController> Instance;
    /// The clamped accelerator of the last Move, 0..1.
    float AccelInput = 0;

    /// One drive step: accel 0..1, footbrake −1..0 (one signed axis may be passed as both),
    /// handbrake 0..1. The steering argument is overridden by the on-screen wheel.
    void Move(float steering, float accel, float footbrake, float handbrake);
    /// Speed in miles per hour, whatever m_SpeedType says.
    float CurrentSpeed() const;
    float CurrentTorque() const { return m_CurrentTorque; }
    float SteerAngle() const { return m_SteerAngle; }

    void onCreate() override;
    static void registerType(TypeRegistry& r);

private:
    WheelCollider* wheel(int i) const;
    void poseMeshes();
    void SteerHelper();
    void ApplyDrive(float accel, float footbrake);
    void ParkHold(float accel, float brake);
    void CapSpeed();
    void AddDownForce();
    void TractionControl();
    void AdjustTorque(float forwardSlip);

    float m_SteerAngle = 0;    // degrees
    float m_OldRotation = 0;   // body yaw at the last steering-aid step, degrees
    float m_CurrentTorque = 0; // motor torque currently allowed
    bool m_ParkHeld = false;   // the standing hold has the wheels
    Ref<RigidBody> m_Rigidbody;
};

} // namespace ly
