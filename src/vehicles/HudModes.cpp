/*
 * Derives one mode from the power controller every frame and fits the node groups and button
 * colours to it. The mode is worked out from the live engine and crane state, so no copy is kept
 * here that could drift. The groups follow the mode alone, while each engine button follows its
 * own drive.
 */
#include "vehicles/HudModes.h"

#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/ui/Image.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/CraneOperation.h"
#include "vehicles/ONOFFTruckCrane.h"

namespace ly {

namespace {
void showAll(const std::vector<Ref<Node>>& group, bool on) {
    for (auto& n : group)
        if (n && n->activeSelf() != on) n->setActive(on);
}
// An enabled drive component stands for a running engine, since starting and stopping switch it.
bool runs(const Behaviour* drive) { return drive && drive->enabled(); }
} // namespace

void HudModes::registerType(TypeRegistry& r) {
    LY_TYPE(r, HudModes)
        LY_REF(power, Required)
        LY_FIELDS(craneGroup, driveGroup, offCraneGroup, truckEngineButton, craneEngineButton,
                  craneOperationButton)
        LY_FIELDS(onColor, offColor);
}

HudModes::Mode HudModes::mode() const {
    const ONOFFTruckCrane* p = power.get();
    if (!p) return Mode::Idle;
    const CraneOperation* crane = p->craneControllerScript.get();
    // Asked first because the carrier's drive stays enabled during crane operation and would
    // otherwise read as Driving.
    if (crane && crane->craneOn()) return Mode::Crane;
    if (runs(p->carControllerTruck.get()) || runs(p->carControllerCrane.get())) return Mode::Driving;
    return Mode::Idle;
}

void HudModes::light(const Ref<Image>& button, bool on) const {
    if (button) button->color = on ? onColor : offColor;
}

void HudModes::onFrame() {
    Mode m = mode();
    showAll(craneGroup, m == Mode::Crane);
    showAll(driveGroup, m == Mode::Driving);
    showAll(offCraneGroup, m != Mode::Crane);
    const ONOFFTruckCrane* p = power.get();
    if (!p) return;
    light(truckEngineButton, runs(p->carControllerTruck.get()));
    light(craneEngineButton, runs(p->carControllerCrane.get()));
    light(craneOperationButton, m == Mode::Crane);
}

} // namespace ly
