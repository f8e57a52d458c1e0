/*
 * Flips a boolean when a press is followed by a release over the same node. The press arms the
 * toggle if it is interactable; the release calls setIsOn, which updates the graphic before it
 * tells the bound operation and then the valueChanged listeners.
 */
#include "platform/ui/Toggle.h"

#include "engine/ui/UiBinding.h"
#include "engine/ui/UiModule.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/ui/Graphic.h"

namespace ly {

void Toggle::registerType(TypeRegistry& r) {
    LY_TYPE(r, Toggle)
        LY_FIELDS(isOn, interactable, graphic, target, onValueChanged)
        LY_METHOD(setIsOn)
        .validate([](Toggle& t, std::vector<FieldProblem>& out) {
            UiBinding::check(t, t.target, "onValueChanged", t.onValueChanged,
                             {MethodArg::Kind::Bool, MethodArg::Kind::None}, out);
        });
}

void Toggle::setIsOn(bool on) {
    // Setting the present state again notifies nobody.
    if (on == isOn) return;
    isOn = on;
    sync();
    UiBinding::callWithValue(*this, target, onValueChanged, on ? 1.0f : 0.0f, true);
    valueChanged.invoke(on);
}

void Toggle::sync() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn);
}

void Toggle::onPointerPress(const PointerEvent&) { armed_ = interactable; }

void Toggle::onPointerRelease(const PointerEvent& e) {
    if (!armed_) return;
    // Disarmed wherever the release lands, so one press cannot serve two releases.
    armed_ = false;
    // Checked again, since the toggle may have stopped being interactable while it was held.
    if (interactable && UiModule::pointerOver(node(), e.position)) setIsOn(!isOn);
}

} // namespace ly
