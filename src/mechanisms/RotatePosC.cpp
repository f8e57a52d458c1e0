/*
 * Runs a two-node linkage from keys alone. Each frame both limit pairs go through orderLimits
 * before the keys step, and the nodes are written last so they show that same frame's steps.
 */
#include "mechanisms/RotatePosC.h"

#include "platform/ClampedJoint.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void RotatePosC::registerType(TypeRegistry& r) {
    LY_TYPE(r, RotatePosC)
        LY_FIELDS(KeyFOR1, KeyAB1, KeyBAK1, KeyFOR2, KeyAB2, KeyBAK2)
        LY_REF(arm, Required)
        LY_REF(plate, Required)
        LY_FIELDS(armRot, plateRot, armSpeed, plateSpeed, minArmAngle, maxArmAngle, minPlateAngle,
                  maxPlateAngle);
}

void RotatePosC::onFrame() {
    orderLimits(minArmAngle, maxArmAngle);
    orderLimits(minPlateAngle, maxPlateAngle);
    keySteps();
    writeNodes();
}

} // namespace ly
