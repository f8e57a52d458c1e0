/*
 * Turns pointer presses and releases into press, release and click callbacks, each sent first to
 * the named method on the target and then to the signal. A count of holding pointers ties the
 * handlers together and decides whether the button is held.
 */
#include "platform/ui/Button.h"

#include "engine/ui/UiBinding.h"
#include "engine/ui/UiModule.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void Button::registerType(TypeRegistry& r) {
    LY_TYPE(r, Button)
        LY_FIELDS(interactable, target, onPress, onPressArg, onRelease, onReleaseArg, onClick,
                  onClickArg, pressedTint)
        .state("held", &Button::held_)
        .validate([](Button& b, std::vector<FieldProblem>& out) {
            UiBinding::check(b, b.target, "onPress", b.onPress, {}, out);
            UiBinding::check(b, b.target, "onRelease", b.onRelease, {}, out);
            UiBinding::check(b, b.target, "onClick", b.onClick, {}, out);
        });
}

void Button::onPointerPress(const PointerEvent&) {
    if (!interactable) return;
    ++holders_;
    held_ = true;
    UiBinding::callWithText(*this, target, onPress, onPressArg);
    pressed.invoke();
}

void Button::onPointerRelease(const PointerEvent& e) {
    if (holders_ == 0) return; // pressed while not interactable, or already released
    // With two pointers down, the first release leaves a count of 1 and the button held; the
    // release callback still runs for each.
    held_ = --holders_ > 0;
    UiBinding::callWithText(*this, target, onRelease, onReleaseArg);
    released.invoke();
    // Checked after the release callbacks, so a handler that switches interactable off also
    // prevents the click.
    if (interactable && UiModule::pointerOver(node(), e.position)) {
        UiBinding::callWithText(*this, target, onClick, onClickArg);
        clicked.invoke();
    }
}

void Button::onDisable() {
    // A button hidden while held lets go, so a press-and-hold latch never stays set.
    if (holders_ == 0) return;
    // Cleared before the callbacks, so a pointer release arriving later finds no holder and does
    // not release twice.
    holders_ = 0;
    held_ = false;
    UiBinding::callWithText(*this, target, onRelease, onReleaseArg);
    released.invoke();
}

} // namespace ly
