#include "mechanisms/RotatePosA.h"

#include "platform/ClampedJoint.h"
#include "platform/KeyChord.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void RotatePosA::registerType(TypeRegistry& r) {
    LY_TYPE(r, RotatePosA)
        LY_FIELDS(KeyFOR, KeyAB, KeyBAK, speed, minValue, maxValue, myRotation)
        LY_REF(target, Required)
        LY_FIELDS(ucac, uckapat)
        LY_ENUM(myRotAxis, {"XAxis", "YAxis", "ZAxis"})
        LY_METHODS(ucacbuton, ucacbutondur, uckapatbuton, uckapatbutondur);
}

void RotatePosA::onFrame() {
    orderLimits(minValue, maxValue);
    // Buttons and keys each take their own step: a button with its key moves twice as fast.
    if (ucac) ucacma();
    if (uckapat) uckapatma();
    if (chordHeld(KeyFOR, KeyAB)) turn(+1);
    if (chordHeld(KeyBAK, KeyAB)) turn(-1);
}

} // namespace ly
