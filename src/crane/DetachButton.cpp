#include "crane/DetachButton.h"

#include "crane/Props.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void DetachButton::registerType(TypeRegistry& r) {
    LY_TYPE(r, DetachButton)
        LY_REF(props, Required)
        LY_REF(button, Required);
}

// Nothing else shows or hides the button, so it is looked at only when the load's state changes
// (every resting load asks this each frame).
void DetachButton::onFrame() {
    bool attached = props && !props->cargoCapture_Bool;
    if (shown_ == int(attached) || !button) return;
    if (button->activeSelf() != attached) button->setActive(attached);
    shown_ = attached;
}

} // namespace ly
