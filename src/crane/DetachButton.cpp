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

void DetachButton::onFrame() {
    bool attached = props && !props->cargoCapture_Bool;
    if (button && button->activeSelf() != attached) button->setActive(attached);
}

} // namespace ly
