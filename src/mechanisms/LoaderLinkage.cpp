/*
 * Holds the arm and plate angles in armRot and plateRot, read from the nodes once at start. Steps
 * change only these held angles, so writeNodes must follow before the nodes turn.
 */
#include "mechanisms/LoaderLinkage.h"

#include "platform/ClampedJoint.h"
#include "platform/KeyChord.h"
#include "platform/Node.h"
#include "platform/Time.h"

namespace ly {

void LoaderLinkage::onFirstFrame() {
    if (arm) armRot = signedAngles(arm->localEulerAngles());
    if (plate) plateRot = signedAngles(plate->localEulerAngles());
    readFollower();
}

bool LoaderLinkage::armStep(float sign) {
    float a = sign * armSpeed * Time::deltaTime();
    // A refused step returns before the plate and follower are touched, so they counter-turn only
    // when the arm really moved.
    if (!refusableStep(driven(armRot), a, minArmAngle, maxArmAngle)) return false;
    // The counter-turn is not checked against the plate's own range.
    driven(plateRot) -= a;
    armStepped(a);
    return true;
}

bool LoaderLinkage::plateStep(float sign) {
    float p = sign * plateSpeed * Time::deltaTime();
    if (!refusableStep(driven(plateRot), p, minPlateAngle, maxPlateAngle)) return false;
    plateStepped(sign, armSpeed * Time::deltaTime());
    return true;
}

void LoaderLinkage::keySteps() {
    // With both direction keys held at the upper limit, the raise is refused and the lower step
    // runs instead.
    if (!(chordHeld(KeyFOR1, KeyAB1) && armStep(+1)) && chordHeld(KeyBAK1, KeyAB1)) armStep(-1);
    if (!(chordHeld(KeyFOR2, KeyAB2) && plateStep(+1)) && chordHeld(KeyBAK2, KeyAB2)) plateStep(-1);
}

float& LoaderLinkage::driven(Vec3& angles) const { return eulerAxis(angles, drivenAxis); }

void LoaderLinkage::writeNodes() {
    if (arm) arm->setLocalEulerAngles(armRot);
    if (plate) plate->setLocalEulerAngles(plateRot);
    writeFollower();
}

} // namespace ly
