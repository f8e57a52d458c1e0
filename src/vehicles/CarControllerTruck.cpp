#include "vehicles/CarControllerTruck.h"

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/KeyController.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"
#include "platform/WheelCollider.h"

namespace ly {

void CarControllerTruck::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, CarControllerTruck);
    registerDriveFields(b);
    b LY_FIELD(maxWheelCol)
        LY_FIELDS(minWheelCol, speedWheelCol)
        LY_STATES(maxminWheel, min_Bool, max_Bool, liftTruck_Bool)
        LY_FIELDS(suspension, suspensionStop);
    registerHornFields(b);
    b LY_FIELD(storUpTruck);
    registerGovernorFields(b);
}

void CarControllerTruck::frameExtras() {
    if (!keyControllerScript) return;
    Key up = keyControllerScript->uPTruckLift;
    Key down = keyControllerScript->downTruckLift;
    // Each step moves the way the direction flag held before the key was handled, so a change
    // of key first moves one step the old way.
    if (Input::held(up) && storUpTruck && min_Bool) {
        LiftTruck();
        liftTruck_Bool = true;
        CheckLiftTruck();
    }
    if (Input::held(down) && storUpTruck && max_Bool) {
        LiftTruck();
        liftTruck_Bool = false;
        CheckLiftTruck();
    }
    // The sounds follow the keys alone, even while the lift may not move.
    liftSound(up, true);
    liftSound(down, false);
}

void CarControllerTruck::liftSound(Key key, bool loop) {
    AudioSource* s = SoundSus.get();
    if (!s) return;
    if (Input::pressed(key)) {
        s->setClip(suspension);
        s->play();
        s->loop = loop;
    } else if (Input::released(key)) {
        s->stop();
        s->playOneShot(suspensionStop, 1);
    }
}

void CarControllerTruck::LiftTruck() {
    // A lower wheel centre lifts the body on its suspension.
    float step = speedWheelCol * Time::deltaTime() * (liftTruck_Bool ? -1.0f : 1.0f);
    for (auto& c : WColForward) {
        if (!c) continue;
        c->center.y += step;
        maxminWheel = c->center.y;
    }
    for (auto& c : WColBack)
        if (c) c->center.y += step;
}

void CarControllerTruck::CheckLiftTruck() {
    maxminWheel = clamp(maxminWheel, minWheelCol, maxWheelCol);
    min_Bool = maxminWheel != minWheelCol;
    max_Bool = maxminWheel != maxWheelCol;
}

} // namespace ly
