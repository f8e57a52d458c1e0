#include "crane/Props.h"

#include "platform/Collider.h"
#include "platform/FixedJoint.h"
#include "platform/Input.h"
#include "platform/KeyController.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"
#include "platform/World.h"
#include "platform/ui/Image.h"

namespace ly {

void Props::onFrame() {
    // Slings are drawn before the key is handled, so they appear the frame after an attach.
    if (lineHook_Bool) LineHook();
    // Out of the hook's reach the key means nothing: most loads stop here at once.
    if (!onKey) return;
    KeyController* k = keyControllerScript.get();
    if (!k || !Input::pressed(k->cargoCapture)) return;
    if (cargoCapture_Bool) bagla();
    else kes();
}

void Props::bagla() {
    // The button is only shown in reach, but a touch may come from anywhere: a weld across a
    // yard would fling the crane, so a hook beyond any sling's length is refused.
    if (RigidBody* hook = hookCraneR.get();
        hook && distance(hook->node().position(), node().position()) > FixedJoint::kMaxReach) {
        Log::line("Props on " + node().path() + ": the hook is out of reach; not attached");
        return;
    }
    // One joint per load: a repeated attach must not leave a second joint behind a detach.
    auto* joint = getComponent<FixedJoint>();
    if (!joint) joint = node().addComponent<FixedJoint>();
    joint->connectedBody = hookCraneR.get();
    if (imageHook) imageHook->setEnabled(false);
    if (butonac) butonac->setActive(false);
    lineHook_Bool = true;
    cargoCapture_Bool = false;
}

void Props::kes() {
    if (auto* joint = getComponent<FixedJoint>()) World::destroy(joint);
    lineHook_Bool = false;
    LineHookOf();
    cargoCapture_Bool = true;
}

void Props::LineHook() {
    Node* holder = pointHook.get();
    Node* top = pointHookCargo.get();
    if (!holder || !top) return;
    auto* line = holder->getComponent<LineRenderer>();
    if (!line) line = holder->addComponent<LineRenderer>();
    line->setWidth(0.015f, 0.015f);
    Node* corners[4] = {pointCargo1.get(), pointCargo2.get(), pointCargo3.get(), pointCargo4.get()};
    line->setPositionCount(8);
    for (int i = 0; i < 4; ++i) {
        line->setPosition(2 * i, top->position());
        line->setPosition(2 * i + 1, corners[i] ? corners[i]->position() : top->position());
    }
    line->material = matLineRen;
}

void Props::LineHookOf() {
    if (!pointHook) return;
    if (auto* line = pointHook->getComponent<LineRenderer>()) World::destroy(line);
}

void Props::reach(Collider& other, bool inside) {
    if (!other.node().compareTag("Hook")) return;
    if (imageHook) imageHook->setEnabled(inside);
    if (butonac) butonac->setActive(inside);
    onKey = inside;
}

void Props::onTriggerEnter(Collider& other) { reach(other, true); }
void Props::onTriggerLeave(Collider& other) { reach(other, false); }

void Props::registerType(TypeRegistry& r) {
    LY_TYPE(r, Props)
        LY_FIELDS(keyControllerScript, imageHook, cargoCapture_Bool)
        LY_STATE(onKey)
        LY_FIELDS(hookCraneR, pointHook, pointHookCargo, pointCargo1, pointCargo2, pointCargo3,
                  pointCargo4)
        LY_STATE(lineHook_Bool)
        LY_FIELDS(matLineRen, butonac)
        LY_METHODS(bagla, kes, LineHook, LineHookOf);
}

} // namespace ly
