#pragma once
/// The engine's one way into the state that platform handles keep for their backends: the
/// simulated body, shape or joint behind a physics component, the solver's outputs on a wheel,
/// the layout's results on a UI rectangle, the playback state of a sound source. Each platform
/// header that keeps such state befriends this struct and no engine class; it lives in engine/,
/// so game code cannot reach that state.
#include <memory>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Joint.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"
#include "platform/ui/UiRect.h"

namespace ly {

struct BackendAccess {
    // Physics: the simulated object behind each component, while it is in the simulation.
    static BodyBackend*& backend(RigidBody& b) { return b.backend_; }
    static ColliderBackend*& backend(Collider& c) { return c.backend_; }
    static JointBackend*& backend(Joint& j) { return j.backend_; }
    static BodyBackend* backend(const RigidBody& b) { return b.backend_; }
    static ColliderBackend* backend(const Collider& c) { return c.backend_; }
    static JointBackend* backend(const Joint& j) { return j.backend_; }
    // A body's velocities and sleep as of the last step (or the ones it joins with).
    static Vec3& velocity(RigidBody& b) { return b.velocity_; }
    static Vec3& angularVelocity(RigidBody& b) { return b.angularVelocity_; }
    static bool& sleeping(RigidBody& b) { return b.sleeping_; }

    // Wheels: the solver a wheel belongs to and what it wrote at the last step.
    static std::weak_ptr<WheelSolver>& solver(WheelCollider& w) { return w.solver_; }
    static float& omega(WheelCollider& w) { return w.omega_; }
    static float& rpm(WheelCollider& w) { return w.rpm_; }
    static float& spinAngle(WheelCollider& w) { return w.spinAngle_; }
    static float& extension(WheelCollider& w) { return w.extension_; }
    static bool& grounded(WheelCollider& w) { return w.grounded_; }
    static WheelHit& hit(WheelCollider& w) { return w.hit_; }

    // UI: what the layout computed for a rectangle.
    static UiBox& box(UiRect& r) { return r.box_; }
    static Vec2& anchorRef(UiRect& r) { return r.anchorRef_; }
    static Vec2& syncedPosition(UiRect& r) { return r.syncedPosition_; }
    static uint32_t& syncedVersion(UiRect& r) { return r.syncedVersion_; }
    static bool& synced(UiRect& r) { return r.synced_; }
    static float& alphaInHierarchy(UiRect& r) { return r.alphaInHierarchy_; }
    static float alphaInHierarchy(const UiRect& r) { return r.alphaInHierarchy_; }
    static bool synced(const UiRect& r) { return r.synced_; }
    static UiLayoutInputs& laidFrom(UiRect& r) { return r.laidFrom_; }
    static bool& laidFromNaN(UiRect& r) { return r.laidFromNaN_; }
    static bool laidFromNaN(const UiRect& r) { return r.laidFromNaN_; }
    static const UiLayoutInputs& laidFrom(const UiRect& r) { return r.laidFrom_; }

    // Audio: the playback state a device advances or mirrors from the sound card.
    static bool& playing(AudioSource& s) { return s.playing_; }
    static bool& paused(AudioSource& s) { return s.paused_; }
    static bool& resumeClip(AudioSource& s) { return s.resumeClip_; }
    static float& time(AudioSource& s) { return s.time_; }
    static unsigned& playGeneration(AudioSource& s) { return s.playGeneration_; }
    static int& oneShotsPlaying(AudioSource& s) { return s.oneShotsPlaying_; }
    static std::vector<AudioSource::OneShot>& oneShots(AudioSource& s) { return s.oneShots_; }
};

} // namespace ly
