#pragma once
/// What the three orbit cameras share: the look angles and speeds, the mouse orbit around a
/// pivot with its pitch clamp, the wheel zoom and the look freeze. Each camera chooses its
/// pivot and its keys.
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Reflect.h"

namespace ly {

class OrbitCamera : public Behaviour {
public:
    static constexpr float kLookX = 250; ///< yaw sensitivity the look resumes with
    static constexpr float kLookY = 120; ///< pitch sensitivity the look resumes with

    float distance = 6;  ///< m, orbit radius; the wheel takes it through zero to the far side
    float x = 0;         ///< degrees of yaw, unbounded
    float y = 0;         ///< degrees of pitch, within yMinLi..yMaxLi
    float xSpeed = kLookX;
    float ySpeed = kLookY;
    float yMinLi = -30;  ///< degrees
    float yMaxLi = 85;   ///< degrees

    /// Wraps once into -360..360, then limits to [min, max].
    static float ClampAngle(float angle, float min, float max);

protected:
    /// Reads the pointer axes into x and y and places this node around the pivot, its yaw
    /// counted from baseYaw (degrees); the camera is pulled in before anything solid between.
    void orbit(const Node& pivot, float baseYaw = 0);
    /// One unit of zoom per frame the wheel moves, whatever its amount.
    void zoom();
    /// The look freezes when the key goes down and resumes at the constant speeds when it goes
    /// up; a key that does both in one frame leaves it frozen. With pointer, the pointer is
    /// freed and shown while frozen, locked and hidden while looking.
    void lookLock(Key key, bool pointer);

    /// Registers x, y, the speeds and the pitch limits, in that order, on a camera's table.
    template <class C> static void registerLookFields(TypeBuilder<C>& b) {
        b LY_FIELD(x)
            LY_FIELDS(y, xSpeed, ySpeed, yMinLi, yMaxLi);
    }
};

} // namespace ly
