#include "crane/HookCrane.h"

#include <algorithm>

#include "crane/CraneController.h"
#include "platform/ConfigurableJoint.h"
#include "platform/ConstantForce.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void HookCrane::UpDownHook() {
    ConfigurableJoint* joint = getComponent<ConfigurableJoint>();
    CraneController* crane = craneControllerScript.get();
    if (joint && crane) {
        // A rope hauled in past zero holds the hook at the head rather than pushing it away.
        joint->linearLimit.limit = std::max(crane->limitHook, 0.0f);
        joint->linearLimit.bounciness = 0;
        joint->linearLimit.contactDistance = 0;
    }
    Imp();
}

void HookCrane::Imp() {
    if (ConstantForce* f = getComponent<ConstantForce>()) f->force = {0, 0.01f, 0};
}

void HookCrane::registerType(TypeRegistry& r) {
    LY_TYPE(r, HookCrane)
        LY_FIELD(craneControllerScript)
        LY_METHODS(UpDownHook, Imp);
}

} // namespace ly
