/*
 * A key press only moves the target rotations; the covers themselves are eased towards them on
 * every frame, pressed or not. The flag a picks the direction of the next turn and flips with each
 * press, so the turns alternate and the targets never drift.
 */
#include "vehicles/Trailer2.h"

#include "platform/Input.h"
#include "platform/KeyController.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Time.h"

namespace ly {

void Trailer2::registerType(TypeRegistry& r) {
    LY_TYPE(r, Trailer2)
        LY_FIELDS(keyControllerScript, cover0, cover1, cover2, angelFB_coverLeft,
                  angelFB_coverRight, angelFB_coverBack)
        LY_STATES(smooth, tRotation_coverLeft, tRotation_coverRight, tRotation_coverBack, a);
}

// Targets start at the covers' current pose, otherwise the easing would move them before the first
// press.
void Trailer2::onFirstFrame() {
    if (cover0) tRotation_coverLeft = cover0->localRotation();
    if (cover1) tRotation_coverRight = cover1->localRotation();
    if (cover2) tRotation_coverBack = cover2->localRotation();
}

void Trailer2::onFrame() {
    if (keyControllerScript && Input::pressed(keyControllerScript->openTrailer)) {
        // Turning the target about itself makes open-then-shut return exactly to the start,
        // and a press during the motion reverses it at once.
        float s = a ? 1.0f : -1.0f;
        const Vec3 z = Vec3::forward(), x = Vec3::right();
        // The left cover turns opposite to the right one: with both angles at 90, the first press
        // gives -90 and +90.
        tRotation_coverLeft = tRotation_coverLeft * Quat::angleAxis(-s * angelFB_coverLeft, z);
        tRotation_coverRight = tRotation_coverRight * Quat::angleAxis(s * angelFB_coverRight, z);
        tRotation_coverBack = tRotation_coverBack * Quat::angleAxis(s * angelFB_coverBack, x);
        a = !a;
    }
    // Share of the remaining turn covered this frame: 0.3 * 10 * 0.02 s = 0.06, so the covers slow
    // down as they arrive.
    float f = smooth * 10 * Time::deltaTime();
    if (cover0) cover0->setLocalRotation(nlerp(cover0->localRotation(), tRotation_coverLeft, f));
    if (cover1) cover1->setLocalRotation(nlerp(cover1->localRotation(), tRotation_coverRight, f));
    if (cover2) cover2->setLocalRotation(nlerp(cover2->localRotation(), tRotation_coverBack, f));
}

} // namespace ly
