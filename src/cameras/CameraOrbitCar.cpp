/*
 * Orbits whichever of two pivots the current choice selects, and starts with the pointer captured
 * for looking.
 */
#include "cameras/CameraOrbitCar.h"

#include "platform/Input.h"
#include "platform/KeyController.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void CameraOrbitCar::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, CameraOrbitCar);
    b LY_REF(keyControllerScript, Required)
        LY_FIELDS(truckCam, craneCam, distance);
    registerLookFields(b);
    b LY_FIELD(cameraCraneTruck);
}

void CameraOrbitCar::onFirstFrame() {
    Input::setPointerLocked(true);
    Input::setPointerVisible(false);
}

void CameraOrbitCar::onAfterFrame() {
    // Without a pivot the camera stays where it is. Zoom and the look key follow the orbit, so
    // their changes show in the next one.
    Node* pivot = cameraCraneTruck ? truckCam.get() : craneCam.get();
    if (pivot) orbit(*pivot);
    zoom();
    if (keyControllerScript) lookLock(keyControllerScript->cameraOnMouse, true);
}

} // namespace ly
