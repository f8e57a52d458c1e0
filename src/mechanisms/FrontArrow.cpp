/*
 * Runs the loader's arm and bucket from held on-screen buttons and from keys. Each frame takes the
 * button steps, orders the limits, takes the key steps and then writes the held angles to the
 * nodes. The step hooks raise the drone's pitch as they are called, and the struts are aligned
 * after the frame.
 */
#include "mechanisms/FrontArrow.h"

#include "mechanisms/HydraulicKeys.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/StrutPair.h"

namespace ly {

void FrontArrow::registerType(TypeRegistry& r) {
    LY_TYPE(r, FrontArrow)
        LY_FIELDS(KeyFOR1, KeyAB1, KeyBAK1, KeyFOR2, KeyAB2, KeyBAK2)
        LY_REF(Det, Required)
        LY_REF(arm, Required)
        LY_REF(plate, Required)
        LY_FIELDS(armRot, plateRot, DetRot, DetSpeed, armSpeed, plateSpeed, minArmAngle, maxArmAngle,
                  minDetAngle, maxDetAngle, minPlateAngle, maxPlateAngle)
        LY_REF(Pis1T, Required) LY_REF(Pis2T, Required) LY_REF(Pis1J, Required) LY_REF(Pis2J, Required)
        LY_REF(Pis1K, Required) LY_REF(Pis2K, Required) LY_REF(Pis1H, Required) LY_REF(Pis2H, Required)
        LY_REF(Pis1C, Required) LY_REF(Pis2C, Required)
        LY_STATE(audioF)
        LY_FIELDS(pressing, presiki, kova, kovaa)
        LY_METHODS(indirbuton, indirbutondur, kaldirbuton, kaldirbutondur, butononkovakaldir,
                   butononkovakaldirdur, butononkovaindir, butononkovaindirdur)
        .validate(requireOwnDrone<FrontArrow>);
}

void FrontArrow::onFirstFrame() {
    audioF = getComponent<AudioSource>();
    // Arm and bucket start from the angles the scene gives them; the first frame puts them there.
    readFollower();
}

void FrontArrow::onFrame() {
    if (pressing) indir();
    if (presiki) kaldir();
    if (kova) kovaindir();
    if (kovaa) kovakaldir();
    orderAllLimits();
    keySteps();
    // Checked after the steps, so a key released in this frame leaves the drone at rest pitch even
    // if a step has just raised it.
    for (Key k : {KeyFOR1, KeyBAK1, KeyFOR2, KeyBAK2})
        if (Input::released(k)) setDronePitch(audioF.get(), kHydraulicRestPitch);
    writeNodes();
}

void FrontArrow::onAfterFrame() {
    // Aligned once the new angles are on the nodes, so the struts match the pose just written.
    alignStrutPair(Pis1T.get(), Pis2T.get());
    alignStrutPair(Pis1J.get(), Pis2J.get());
    alignStrutPair(Pis1H.get(), Pis2H.get());
    alignStrutPair(Pis1K.get(), Pis2K.get());
    alignStrutPair(Pis1C.get(), Pis2C.get());
}

void FrontArrow::armStepped(float delta) {
    // The base call turns the follower back: a delta of 0.4 takes 0.4 degrees off DetRot.
    FollowerLinkage::armStepped(delta);
    setDronePitch(audioF.get(), kHydraulicWorkingPitch);
}

void FrontArrow::plateStepped(float, float) { setDronePitch(audioF.get(), kHydraulicWorkingPitch); }

} // namespace ly
