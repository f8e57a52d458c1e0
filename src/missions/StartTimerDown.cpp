/*
 * Turns fork-platform contact with a load into level state. Entry raises a count shared by all
 * loads, sets the countdown and the arrow going, and on a count of 1 has the finish target placed.
 * The delivery zone zeroes the count, so the next entry places the target anew.
 */
#include "missions/StartTimerDown.h"

#include "missions/SpawnCargoRandom.h"
#include "missions/TimerScript.h"
#include "missions/arrowDirection.h"
#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Settings.h"

namespace ly {

int StartTimerDown::count = 0;

void StartTimerDown::registerType(TypeRegistry& r) {
    LY_TYPE(r, StartTimerDown)
        LY_STATE(count);
}

void StartTimerDown::onTriggerEnter(Collider& other) {
    if (!other.node().compareTag("ForkPlatform")) return;
    count += 1;
    if (Settings::getString("GameMode") == "TimeMode" && TimerScript::Instance)
        TimerScript::Instance->TimedMode = true;
    if (arrowDirection::Instance) arrowDirection::Instance->isFinish = true;
    // Sliding out and under again gives a count of 2, so the target stays where it was placed.
    if (count == 1 && SpawnCargoRandom::Instance) SpawnCargoRandom::Instance->spawnFinish();
}

// The countdown is left running: cargoFinish::CargoHere clears TimedMode, not the release of a
// load.
void StartTimerDown::onTriggerLeave(Collider& other) {
    if (!other.node().compareTag("ForkPlatform")) return;
    if (arrowDirection::Instance) arrowDirection::Instance->isFinish = false;
}

} // namespace ly
