/*
 * Splits the countdown in two: a sequence takes a second off timeLeft after each wait, while
 * onFrame shows the value and, from zero on, sets the menu and controls again every frame.
 */
#include "missions/timer.h"

#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace ly {

void timer::onFirstFrame() {
    startSequence("LoseTime", LoseTime());
    // The sequence waits in game time, so a scale still at 0 would hold the countdown.
    Time::setTimeScale(1);
}

Sequence timer::LoseTime() {
    for (;;) {
        co_await wait(1);
        timeLeft -= 1;
    }
}

void timer::onFrame() {
    if (timeLeft <= 0) {
        if (Node* f = finishmenu.get()) f->setActive(true);
        if (Node* k = kontroller.get()) k->setActive(false);
    }
    if (Text* t = countdown.get()) t->text = std::to_string(timeLeft);
}

void timer::registerType(TypeRegistry& r) {
    LY_TYPE(r, timer)
        LY_FIELD(timeLeft).unit("s")
        LY_FIELDS(countdown, finishmenu, kontroller);
}

} // namespace ly
