#include "missions/arrowDirection.h"

#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace ly {

SharedInstance<arrowDirection> arrowDirection::Instance;

void arrowDirection::registerType(TypeRegistry& r) {
    LY_TYPE(r, arrowDirection)
        LY_FIELD(isFinish)
        LY_REF(target, Required);
}

void arrowDirection::onCreate() { Instance.set(this); }

void arrowDirection::onFrame() {
    // With nothing of the wanted tag about (a load just delivered), the last goal is kept.
    if (Node* goal = World::findWithTag(isFinish ? "Finish" : "Cargo")) target = goal;
    if (target) node().lookAt(target->position(), Vec3::up());
}

} // namespace ly
