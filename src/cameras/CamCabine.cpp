/*
 * Places the camera around the cabin after each frame, then lets the look key freeze or resume the
 * mouse.
 */
#include "cameras/CamCabine.h"

#include "cameras/CameraOrbitCar.h"
#include "platform/KeyController.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void CamCabine::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, CamCabine);
    b LY_REF(keyControllerScript, Required)
        LY_FIELDS(cameraOrbitCarScript, cabina);
    registerLookFields(b);
    b LY_FIELD(distance) LY_FIELD(turnWithCabin);
}

void CamCabine::onAfterFrame() {
    // The cabin's heading is added to x: 10 degrees of look with the cabin at 90 gives 100.
    if (cabina) orbit(*cabina, turnWithCabin ? cabina->eulerAngles().y : 0);
    if (keyControllerScript) lookLock(keyControllerScript->cameraOnMouse, true);
}

} // namespace ly
