#pragma once
// The simulated side of a ConfigurableJoint or FixedJoint. The constraint is made at the first
// step after the joint joins (so the fields set right after adding the component count), from the
// poses the bodies have then, and made again when its bodies or geometry change.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace ly {

class BodyBackend;
class BulletWorld;
class ConfigurableJoint;
class FixedJoint;

class Joint;
struct FieldProblem;

/// Load check shared by the joint types: a body to sit on, not connected to itself.
void checkJointBodies(const Joint& joint, std::vector<FieldProblem>& out);

class JointBackend {
public:
    JointBackend(BulletWorld& world, Joint& joint);
    ~JointBackend();
    JointBackend(const JointBackend&) = delete;
    JointBackend& operator=(const JointBackend&) = delete;

    BulletWorld& world() const { return world_; }
    Joint& component() const { return joint_; }
    /// Before each step: (re)make the constraint as needed and apply the limits.
    void sync();
    /// The joint frames re-expressed after the bodies' centres of mass moved.
    void applyFrames();
    /// Before every internal step: moves the joint frame along its free and limited axes to
    /// where the connected anchor is, so that the constraint acts at that point (the hook swings
    /// about the boom head instead of sliding under it).
    void followBody();
    /// After a step: a fixed joint whose bodies are pressed deep into static ground gives way
    /// (the weld or constraint is dropped, said once) instead of driving them through it.
    void checkHold();
    /// A body is leaving the world: drop the constraint if it uses it.
    void bodyGone(BodyBackend* b);
    /// Holds b with a constraint (not a weld).
    bool constrains(const BodyBackend* b) const { return constraint_ && (a_ == b || b_ == b); }
    /// The connected anchor in use (connected body's node frame, or world).
    Vec3 connectedAnchor() const;

private:
    struct Geometry {
        uint64_t connected = 0; // serial of the connected body, 0: the world
        Vec3 anchor, axis, secondary;
        bool collide = false;
        bool operator==(const Geometry&) const = default;
    };
    Geometry geometry() const;
    void make(BodyBackend* a, BodyBackend* b);
    bool canWeld(BodyBackend* a, BodyBackend* b) const;
    bool outOfReach(BodyBackend* a, BodyBackend* b); ///< logs once per geometry
    void drop();
    void applyLimits();

    BulletWorld& world_;
    Joint& joint_;
    ConfigurableJoint* configurable_ = nullptr;
    FixedJoint* fixed_ = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    BodyBackend* a_ = nullptr;
    BodyBackend* b_ = nullptr;
    Geometry made_;
    Geometry refused_;                    // the geometry last refused as out of reach
    bool hasRefused_ = false;
    Geometry broken_;                     // the geometry that last gave way
    bool hasBroken_ = false;
    btTransform nodeFrameA_, nodeFrameB_; // joint frames in each body's node frame (B: world)
    unsigned comA_ = 0, comB_ = 0;
    std::array<float, 9> limits_{};       // motions and the linear limit as applied
    btTransform inA_, inB_;               // joint frames in the centre-of-mass frames
    btVector3 lo_{0, 0, 0}, hi_{0, 0, 0}; // linear limits before following the body
    bool follows_ = false;                // some linear axis is not locked
    bool welded_ = false;                 // a fixed joint made as a weld (a_ is b_'s guest)
};

} // namespace ly
