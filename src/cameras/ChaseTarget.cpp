#include "cameras/ChaseTarget.h"

#include "cameras/Rotate90Degrees.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerTruck.h"

namespace ly {

void ChaseTarget::registerType(TypeRegistry& r) {
    LY_TYPE(r, ChaseTarget)
        LY_REF(chase, Required)
        LY_FIELDS(truck, truckPivot, crane, cranePivot);
}

void ChaseTarget::onFrame() {
    if (!chase) return;
    if (truck && truck->enabled() && truckPivot) chase->targetObject = truckPivot.get();
    else if (crane && crane->enabled() && cranePivot) chase->targetObject = cranePivot.get();
}

} // namespace ly
