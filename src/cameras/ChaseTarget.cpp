/*
 * Hands the chase camera a new node to follow when the driven machine changes.
 */
#include "cameras/ChaseTarget.h"

#include "cameras/Rotate90Degrees.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void ChaseTarget::registerType(TypeRegistry& r) {
    LY_TYPE(r, ChaseTarget)
        LY_REF(chase, Required)
        LY_FIELDS(truckPivot, cranePivot);
}

void ChaseTarget::followTruck(bool truck) {
    Node* pivot = truck ? truckPivot.get() : cranePivot.get();
    // If the camera or the chosen pivot is missing, the earlier target stays.
    if (chase && pivot) chase->targetObject = pivot;
}

} // namespace ly
