/*
 * Runs a delivery as a small state machine spread over trigger callbacks and the frame step. A
 * load staying in the zone sets isCargo, the fork platform leaving sets isForklift, and while both
 * hold onFrame runs timeDown out and calls CargoHere. That credits the delivery and asks
 * SpawnCargoRandom for the next load.
 */
#include "missions/cargoFinish.h"

#include "missions/GameManager.h"
#include "missions/SpawnCargoRandom.h"
#include "missions/StartTimerDown.h"
#include "missions/TimerScript.h"
#include "missions/arrowDirection.h"
#include "missions/targetChangeColor.h"
#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace ly {

void cargoFinish::registerType(TypeRegistry& r) {
    LY_TYPE(r, cargoFinish)
        LY_FIELD(timeBonus).unit("s")
        LY_FIELD(timeDown).range(0, 3600).unit("s")
        LY_STATES(timeDownConst, isCargo, isForklift)
        LY_METHOD(CargoHere);
}

// Keeps the configured hold, because timeDown itself is used up and has to be refilled.
void cargoFinish::onFirstFrame() { timeDownConst = timeDown; }

void cargoFinish::onTriggerStay(Collider& other) {
    if (!other.node().compareTag("Cargo")) return;
    isCargo = true;
    if (!isForklift) return;
    // Ordered again every step; the first order that falls due removes the load.
    World::destroy(&other.node(), timeDown);
    // With the count back at 0, the next pick-up is again a first one and shows the target.
    StartTimerDown::count = 0;
}

void cargoFinish::onTriggerLeave(Collider& other) {
    if (!other.node().compareTag("ForkPlatform")) return;
    isForklift = true;
    // Each exit of the forks restarts the hold: with 2 s configured and 0.5 s left, it is 2 s
    // again.
    timeDown = timeDownConst;
}

void cargoFinish::onFrame() {
    if (isCargo && isForklift) timeDown -= Time::deltaTime();
    if (timeDown <= 0) CargoHere();
}

void cargoFinish::CargoHere() {
    isCargo = false;
    timeDown = 0;
    // The parent is hidden rather than destroyed, because spawnFinish shows the same target for
    // the next delivery.
    if (Node* target = node().parent()) target->setActive(false);
    if (GameManager::Instance) GameManager::Instance->AddCargo();
    if (Settings::getString("GameMode") == "TimeMode" && TimerScript::Instance) {
        TimerScript::Instance->TimerValue += float(timeBonus);
        TimerScript::Instance->TimedMode = false;
    }
    if (SpawnCargoRandom::Instance) SpawnCargoRandom::Instance->spawnCargo();
    if (targetChangeColor::Instance) targetChangeColor::Instance->ChangeColor();
    if (arrowDirection::Instance) arrowDirection::Instance->isFinish = false;
    // Without this refill the 0 set above would meet the test in onFrame and count another
    // delivery.
    timeDown = timeDownConst;
}

} // namespace ly
