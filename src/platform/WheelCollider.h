#pragma once
/// A road wheel: ray-cast suspension and slip-curve tyre forces on the rigid body of its nearest
/// ancestor (the chassis). One component per wheel, on its own node; the wheel hangs from the
/// hard point `center` along the node's down axis and rolls along the node's forward axis
/// turned by `steerAngle`.
///
/// Scene data (nested settings are written with dotted names):
///   { "type": "WheelCollider", "radius": 0.5, "mass": 60, "suspensionDistance": 0.3,
///     "center": [0, 0, 0],
///     "suspensionSpring.spring": 50000, "suspensionSpring.damper": 4500,
///     "suspensionSpring.targetPosition": 0.5,
///     "forwardFriction.extremumSlip": 0.4, "forwardFriction.extremumValue": 1,
///     "forwardFriction.asymptoteSlip": 0.8, "forwardFriction.asymptoteValue": 0.5,
///     "forwardFriction.stiffness": 1,
///     "sidewaysFriction.stiffness": 1.2, "wheelDampingRate": 0.25 }
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

struct BackendAccess;
class Collider;
class RigidBody;
class TypeRegistry;
class WheelSolver;

/// Spring and damper of the suspension. The spring is relaxed at targetPosition along the
/// travel and only ever pushes the wheel down.
struct WheelSpring {
    float spring = 50000;        ///< N/m
    float damper = 4500;         ///< N·s/m
    float targetPosition = 0.5f; ///< 0 = fully extended .. 1 = fully compressed
};

/// Grip of a tyre as a function of slip, as a multiple of the wheel's load: rises to the
/// extremum, then falls to the asymptote and stays there; everything is scaled by stiffness.
/// The tyre's force grows with slip along the rising part; once it slides past the extremum
/// its grip follows the falling part. Slip is the ground speed of the contact over the
/// rolling speed (at least 1 m/s): along the wheel for forward friction, across it sideways.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    /// Grip at this slip (sign ignored).
    float evaluate(float slip) const;
};

/// The wheel's contact with the ground. In the air every field is zero.
struct WheelHit {
    Vec3 point;              ///< world contact point
    Vec3 normal;             ///< ground normal; zero when not grounded
    Vec3 forwardDir;         ///< rolling direction on the ground
    Vec3 sidewaysDir;        ///< to the wheel's right on the ground
    float force = 0;         ///< suspension force on the ground, N
    float forwardSlip = 0;   ///< negative while driving, positive while braking
    float sidewaysSlip = 0;  ///< sideways over rolling speed; positive sliding to the right
    Ref<Collider> collider;  ///< what the wheel stands on; reads empty once it is gone
};

class WheelCollider : public Component {
public:
    // Configuration.
    float radius = 0.5f;                 ///< m
    float mass = 60;                     ///< kg; the spin inertia is that of a disc
    float suspensionDistance = 0.3f;     ///< travel below the hard point, m
    WheelSpring suspensionSpring;
    Vec3 center;                         ///< hard point in the node's frame, m; may change at run time
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float wheelDampingRate = 0.25f;      ///< spin damping, N·m per rad/s

    // Inputs, read every physics step.
    float motorTorque = 0; ///< N·m; positive drives forward
    float brakeTorque = 0; ///< N·m, >= 0; slows the spin toward zero, never reverses it
    float steerAngle = 0;  ///< degrees about the node's up axis; positive steers right

    // Outputs of the last physics step.
    /// Spin in revolutions per minute; positive rolling forward.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    /// The contact of the last step; false (and an all-zero hit) when the wheel is in the air.
    bool getGroundHit(WheelHit& hit) const;
    /// Where a visual wheel belongs: centre on the suspension, turned by steer and spin.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    /// The chassis body this wheel works on (nearest ancestor rigid body); nullptr if none.
    RigidBody* attachedRigidbody() const;

    static void registerType(TypeRegistry& r);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend struct BackendAccess; // the engine's one way in (engine/core/BackendAccess.h)
    // Run-time state, written by the solver each step.
    float omega_ = 0;      ///< spin, rad/s
    float rpm_ = 0;
    float spinAngle_ = 0;  ///< degrees, [0, 360)
    float extension_ = 0;  ///< wheel centre below the hard point, m
    bool grounded_ = false;
    WheelHit hit_;
    std::weak_ptr<WheelSolver> solver_; ///< the solver of the world this wheel is in
};

} // namespace ly
