#include "platform/ui/AxisButton.h"

#include "platform/Input.h"
#include "platform/Reflect.h"

namespace ly {

void AxisButton::registerType(TypeRegistry& r) {
    LY_TYPE(r, AxisButton)
        LY_FIELDS(axis, value)
        LY_STATE(held_);
}

void AxisButton::onPointerPress(const PointerEvent&) { hold(true); }
void AxisButton::onPointerRelease(const PointerEvent&) { hold(false); }
// A button hidden or switched off while held gives its share back.
void AxisButton::onDisable() { hold(false); }

void AxisButton::hold(bool on) {
    if (held_ == on) return;
    held_ = on;
    Input::setVirtualAxis(axis, Input::virtualAxis(axis) + (on ? value : -value));
}

} // namespace ly
