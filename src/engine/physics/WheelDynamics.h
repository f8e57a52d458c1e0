#pragma once
/// The wheel model of one internal step, on Bullet bodies alone: suspension, wheel spin and
/// tyre forces as velocity rows on the chassis (and on a dynamic ground body), solved together
/// for all wheels before the world's own solver runs. The caller probes the ground and fills
/// the tasks; solveWheels changes the bodies' velocities and writes each wheel's outputs.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/WheelCollider.h"

namespace ly {

/// What the wheel component asks of the step.
struct WheelParams {
    float radius = 0.5f;
    float travel = 0.3f;
    float inertia = 7.5f;  ///< spin inertia, kg·m²
    float spring = 0, damper = 0, targetPosition = 0.5f;
    WheelFrictionCurve forward, sideways;
    float damping = 0;     ///< spin damping, N·m per rad/s
    float motorTorque = 0, brakeTorque = 0;
};

/// Kept from step to step.
struct WheelMemory {
    float omega = 0;                 ///< rad/s
    float forwardSlip = 0, sidewaysSlip = 0;
    bool sticky = false;             ///< holding a ground anchor (standing still)
    btVector3 anchor{0, 0, 0};       ///< the anchor, in the ground body's frame (world if static)
    const btRigidBody* anchorOn = nullptr; ///< the ground body the anchor belongs to
    float slipSpeed = 0;             ///< contact speed minus wheel surface speed, m/s
    bool rolling = false;            ///< gripping and not held by the brake: follows the ground
    /// Forces of the last solve (N, N·m), the starting guess of the next one.
    float spring = 0, stop = 0, forward = 0, sideways = 0, brake = 0;
};

struct WheelTask {
    const WheelParams* params = nullptr;
    WheelMemory* memory = nullptr;
    btRigidBody* chassis = nullptr;
    bool applyForces = true;         ///< false: report only (kinematic or sleeping chassis)
    // The ground probe.
    bool grounded = false;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
    btVector3 forwardAxis{0, 0, 1};  ///< the steered wheel's rolling axis, world
    float compression = 0;           ///< m from full extension; above travel: on the stop
    btRigidBody* ground = nullptr;   ///< the body stood on; nullptr when static
    // Outputs.
    float load = 0;                  ///< suspension force, N
    btVector3 forwardDir{0, 0, 0}, sidewaysDir{0, 0, 0};
};

/// Below this contact speed a wheel that is not driven stands on an anchor instead of sliding.
constexpr float kWheelStickySpeed = 0.3f;
/// Slips are measured against at least this rolling speed (m/s).
constexpr float kWheelMinSlipSpeed = 1.0f;

/// One internal step of length h for every task; iterations of the coupled solve.
void solveWheels(std::vector<WheelTask>& tasks, float h, int iterations = 10);

/// After the world's own solver (joints, contacts) has moved the chassis: a rolling wheel takes
/// the spin of the chassis's final speed over the ground, so it never turns on a car that a
/// joint or a wall held still.
void followChassis(std::vector<WheelTask>& tasks);

/// Grip available at a slip, as a multiple of the load: the tyre holds up to its extremum
/// before it slides; a sliding tyre's grip follows the falling part of the curve.
float wheelGripLimit(const WheelFrictionCurve& c, float slip);

} // namespace ly
