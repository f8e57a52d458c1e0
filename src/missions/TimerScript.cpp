#include "missions/TimerScript.h"

#include "missions/GameManager.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace ly {

SharedInstance<TimerScript> TimerScript::Instance;

void TimerScript::onCreate() {
    Instance.set(this);
    if (Settings::getString("GameMode", "") != "TimeMode") node().setActive(false);
}

void TimerScript::onFrame() {
    // The display shows the value from before this frame's step.
    if (Text* t = txtTimer.get()) t->text = formatN2(TimerValue);
    if (TimedMode) Timer();
}

void TimerScript::Timer() {
    TimerValue -= Time::deltaTime();
    if (TimerValue <= 0) {
        TimerValue = 0;
        // TimedMode stays set: each later frame calls GameOver again, which changes nothing.
        if (GameManager* g = _gamemanager.get()) g->GameOver();
    }
}

void TimerScript::registerType(TypeRegistry& r) {
    LY_TYPE(r, TimerScript)
        LY_FIELD(TimerValue).range(0, 1e6).unit("s")
        LY_FIELDS(txtTimer, TimedMode, _gamemanager)
        LY_METHOD(Timer);
}

} // namespace ly
