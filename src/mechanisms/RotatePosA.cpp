#include "mechanisms/RotatePosA.h"

#include "platform/ClampedJoint.h"
#include "platform/KeyChord.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Time.h"

namespace ly {

void RotatePosA::registerType(TypeRegistry& r) {
    LY_TYPE(r, RotatePosA)
        LY_FIELDS(KeyFOR, KeyAB, KeyBAK, speed, minValue, maxValue, myRotation)
        LY_REF(target, Required)
        LY_FIELDS(ucac, uckapat)
        LY_ENUM(myRotAxis, {"XAxis", "YAxis", "ZAxis"})
        LY_METHODS(ucacbuton, ucacbutondur, uckapatbuton, uckapatbutondur);
}

void RotatePosA::onFirstFrame() {
    // Start angles are read in the signed range the limits are written in.
    if (target) myRotation = signedAngles(target->localEulerAngles());
}

void RotatePosA::onFrame() {
    orderLimits(minValue, maxValue);
    if (ucac) ucacma();
    if (uckapat) uckapatma();
    if (chordHeld(KeyFOR, KeyAB)) step(+1);
    if (chordHeld(KeyBAK, KeyAB)) step(-1);
}

void RotatePosA::ucacma() { step(+1); }
void RotatePosA::uckapatma() { step(-1); }

void RotatePosA::step(float sign) {
    float& angle = myRotAxis == RotAxis::XAxis ? myRotation.x
                 : myRotAxis == RotAxis::YAxis ? myRotation.y : myRotation.z;
    angle = clampedStep(angle, sign * speed * Time::deltaTime(), minValue, maxValue);
    if (target) target->setLocalEulerAngles(myRotation);
}

} // namespace ly
