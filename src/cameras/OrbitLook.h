#pragma once
/// The mouse orbit that the three orbit cameras share: yaw and pitch from the pointer axes, the
/// pitch clamp, the placement of the camera node around a pivot, the wheel zoom and the look
/// speeds that freezing and resuming set.
#include "platform/Input.h"
#include "platform/Math.h"

namespace ly {

class Node;

struct OrbitLook {
    static constexpr float kLookX = 250; ///< yaw sensitivity the look resumes with
    static constexpr float kLookY = 120; ///< pitch sensitivity the look resumes with

    /// Wraps once into -360..360, then limits to [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// Reads the pointer axes into x and y, clamps y, and places camera around pivot.
    static void orbit(Node& camera, const Node& pivot, float& x, float& y, float xSpeed,
                      float ySpeed, float yMinLi, float yMaxLi, float distance);
    /// One unit of zoom per frame the wheel moves, whatever its amount; no bounds.
    static void zoom(float& distance);
    /// The look freezes when key goes down and resumes at the constant speeds when it goes up;
    /// a key that does both in one frame leaves it frozen. With pointer, the pointer is freed and
    /// shown while frozen, locked and hidden while looking.
    static void lookLock(Key key, float& xSpeed, float& ySpeed, bool pointer);
};

} // namespace ly
