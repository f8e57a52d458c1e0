#pragma once
/// A physics body on a node. Colliders on this node and on child nodes (down to the next node
/// with a body of its own) make its shape. A dynamic body is moved by the simulation and its
/// node takes the body's pose after each step; a kinematic body follows its node (or its
/// movePosition/moveRotation targets) and pushes what it touches.
///
/// Declared in scene data:
///   { "type": "RigidBody", "mass": 1500, "drag": 0.05, "angularDrag": 0.5,
///     "isKinematic": false, "useGravity": true,
///     "automaticCenterOfMass": false, "centerOfMass": [0, 0.4, 0.2] }
///
/// The public fields are read at every physics step: changing one (say isKinematic or mass)
/// takes effect at the next step. Velocities and forces act on the simulated body directly.
#include "platform/Component.h"
#include "platform/Math.h"

namespace ly {

struct BackendAccess;
class TypeRegistry;
class BodyBackend;

enum class ForceMode : int {
    Force,          ///< newtons, spread over the step
    Impulse,        ///< newton-seconds, at once
    VelocityChange, ///< metres per second added at once, whatever the mass
    Acceleration,   ///< metres per second squared over the step, whatever the mass
};

class RigidBody : public Component {
public:
    float mass = 1;                   ///< kg (> 0)
    float drag = 0;                   ///< linear drag, 1/s: v *= 1 / (1 + drag·h) each step
    float angularDrag = 0.05f;        ///< angular drag, 1/s, same law
    bool useGravity = true;
    bool isKinematic = false;         ///< moved by its node or by movePosition, not by forces
    /// true: the centre of mass is the volume centre of the solid colliders.
    bool automaticCenterOfMass = true;
    Vec3 centerOfMass;                ///< m, in the body node's frame; used when not automatic

    ~RigidBody() override;
    static void registerType(TypeRegistry& r);

    /// Kinematic flag at run time (same as writing isKinematic; wakes the body).
    void setKinematic(bool on);
    /// Places the centre of mass (a point in the body node's frame) without moving the body.
    void setCenterOfMass(Vec3 localPoint);
    /// The centre of mass in use, in the body node's frame (m).
    Vec3 currentCenterOfMass() const;
    /// The centre of mass in world space (m).
    Vec3 worldCenterOfMass() const;

    /// Velocity of the centre of mass, m/s, world space. A body held by a fixed joint moves
    /// with the body it is joined to: setting its velocity sets that of the pair.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Angular velocity, radians per second about world axes (positive about Y turns clockwise
    /// seen from above, like positive angles).
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    /// Velocity of the body's material at a world point, m/s.
    Vec3 pointVelocity(Vec3 worldPoint) const;

    /// World-space force through the centre of mass.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// World-space force at a world point (adds the matching torque).
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    /// Force in the body node's own axes, through the centre of mass.
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    /// World-space torque, N·m (Impulse: N·m·s).
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    /// Moves a kinematic body to a world position over the next step, so that bodies resting on
    /// it are carried along; a dynamic body is placed there at the next step.
    void movePosition(Vec3 worldPosition);
    /// Turns a kinematic body to a world rotation over the next step (a dynamic one: placed).
    void moveRotation(Quat worldRotation);
    /// Pose of the body node as the simulation last left it (world space).
    Vec3 position() const;
    Quat rotation() const;

    bool isSleeping() const;
    void wakeUp();
    /// The next step puts a kinematic body where its node is at once, instead of sweeping it
    /// there (and through whatever lies between); for setting a machine down somewhere else.
    void teleport();
    /// Principal moments of inertia about the centre of mass, kg·m², in the node's axes.
    Vec3 inertiaTensor() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend struct BackendAccess; // the engine's one way in (engine/core/BackendAccess.h)
    BodyBackend* backend_ = nullptr; // the simulated body, while enabled on an active node
    // Mirrors of the simulated velocities after each step (for the dump); while the body is out
    // of the simulation, the values it starts with when it joins.
    Vec3 velocity_, angularVelocity_;
    bool sleeping_ = false;
};

} // namespace ly
