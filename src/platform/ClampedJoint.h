#pragma once
/// Hinged machine joints driven by angle steps within limits. Two rules are in use: a clamped
/// step ends exactly on the limit; a refused step that would leave the range is not taken at all.
#include <utility>

#include "platform/Math.h"
#include "platform/Node.h"

namespace ly {

/// Puts a limit pair in order (limits typed in reverse work normally).
inline void orderLimits(float& lo, float& hi) {
    if (lo > hi) std::swap(lo, hi);
}

/// The angle after a clamped step of `delta`.
inline float clampedStep(float angle, float delta, float lo, float hi) {
    return clamp(angle + delta, lo, hi);
}

/// The component of a joint's Euler angles it turns about: 0 = X, 1 = Y, 2 = Z.
inline float& eulerAxis(Vec3& angles, int axis) {
    return axis == 0 ? angles.x : axis == 1 ? angles.y : angles.z;
}

/// A clamped step of `delta` about one axis of `angles`, then the joint's local rotation is
/// written from all three; without a joint node only the angles move. Limits in reverse order
/// are taken as they stand: below the first the angle is set to it, anything else to the second.
inline void stepClampedJoint(Node* joint, Vec3& angles, int axis, float delta, float lo, float hi) {
    float& a = eulerAxis(angles, axis);
    a = clampedStep(a, delta, lo, hi);
    if (joint) joint->setLocalEulerAngles(angles);
}

/// Takes the step only when the new angle lies within [lo, hi]; true when it was taken.
inline bool refusableStep(float& angle, float delta, float lo, float hi) {
    float next = angle + delta;
    if (next < lo || next > hi) return false;
    angle = next;
    return true;
}

/// An angle read back in [0, 360) moved to (-180, 180], the range joint limits are written in,
/// so a joint resting at -20 degrees reads -20 rather than 340.
inline float signedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
inline Vec3 signedAngles(Vec3 e) { return {signedAngle(e.x), signedAngle(e.y), signedAngle(e.z)}; }

} // namespace ly
