#include "mechanisms/ForkController.h"

#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Time.h"
#include "platform/ui/Slider.h"

namespace ly {

void ForkController::registerType(TypeRegistry& r) {
    LY_TYPE(r, ForkController)
        LY_REF(fork, Required)
        LY_REF(mast, Required)
        LY_REF(pos1, Required)
        LY_REF(pos2, Required)
        LY_REF(mastPos, Required)
        LY_FIELD(_forkSlide)
        LY_FIELD(speedTranslate).range(0, 100).unit("m/s")
        LY_STATE(mastMoveTrue);
}

void ForkController::onPhysicsStep() {
    if (!fork || !mast || !pos1 || !pos2 || !mastPos) return;
    couple();
    holdInLimits();
    bool up = false, down = false;
    float v = _forkSlide ? _forkSlide->value : 0.5f; // without a slider the keys decide
    if (v == 1) up = true;
    else if (v == -1) down = true;
    else if (v != 0) {
        up = Input::held(Key::PageUp);
        down = Input::held(Key::PageDown);
    }
    moveFork(up, down);
}

// The carriage's local height is measured against the marker's world height: the mast stands on
// a machine whose frame sits at ground level, where the two agree.
void ForkController::couple() {
    float y = fork->localPosition().y;
    float couplingHeight = mastPos->position().y;
    if (y >= couplingHeight) mastMoveTrue = true;
    if (y <= couplingHeight) mastMoveTrue = false;
}

// The limits act before this step's move, so a part may stand one step beyond its limit until
// the next step brings it back.
void ForkController::holdInLimits() {
    float low = pos1->localPosition().y;
    Vec3 f = fork->localPosition();
    fork->setLocalPosition({f.x, clamp(f.y, low, pos2->localPosition().y), f.z});
    Vec3 m = mast->localPosition();
    Vec3 top = mastPos->localPosition();
    mast->setLocalPosition({m.x, clamp(m.y, low, top.y), top.z});
}

void ForkController::moveFork(bool up, bool down) {
    float d = speedTranslate * Time::deltaTime();
    if (up) {
        fork->translate(Vec3::up() * d);
        if (mastMoveTrue) mast->translate(Vec3::up() * d);
    }
    if (down) {
        fork->translate(-Vec3::up() * d);
        if (mastMoveTrue) mast->translate(-Vec3::up() * d);
    }
}

} // namespace ly
