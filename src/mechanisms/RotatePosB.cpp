/*
 * Drives a three-node linkage from held buttons and keys. Each frame the held buttons step first,
 * then the limits are ordered, then the keys step, and the nodes are written last so that one
 * write carries both kinds of input.
 */
#include "mechanisms/RotatePosB.h"

#include "platform/ClampedJoint.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void RotatePosB::registerType(TypeRegistry& r) {
    LY_TYPE(r, RotatePosB)
        LY_FIELDS(KeyFOR1, KeyAB1, KeyBAK1, KeyFOR2, KeyAB2, KeyBAK2)
        LY_REF(Det, Required)
        LY_REF(arm, Required)
        LY_REF(plate, Required)
        LY_FIELDS(armRot, plateRot, DetRot, DetSpeed, armSpeed, plateSpeed, minArmAngle, maxArmAngle,
                  minPlateAngle, maxPlateAngle, minDetAngle, maxDetAngle, indir, kaldir, onkolindir,
                  onkolkaldir)
        LY_METHODS(anakolkaldirbuton, anakolkaldirdur, anakolindirbuton, anakolindirbutondur,
                   onkovakaldirbuton, onkovakaldirbutondur, onkovaindirbuton, onkovaindirbutondur);
}

void RotatePosB::onFrame() {
    // The four tests are independent, so holding both buttons of a pair runs both steps in the
    // same frame, lower before raise.
    if (indir) anakolindir();
    if (kaldir) anakolkaldir();
    if (onkolindir) onkovaindir();
    if (onkolkaldir) onkovakaldir();
    orderAllLimits();
    keySteps();
    writeNodes();
}

} // namespace ly
