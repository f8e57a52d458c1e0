#include "cameras/CameraOrbitCar.h"

#include "platform/Input.h"
#include "platform/KeyController.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void CameraOrbitCar::registerType(TypeRegistry& r) {
    using C = CameraOrbitCar;
    auto b = r.add<C>("CameraOrbitCar");
    b.ref("keyControllerScript", &C::keyControllerScript, Required)
        .ref("truckCam", &C::truckCam)
        .ref("craneCam", &C::craneCam)
        .template field<float>("distance", &C::distance);
    registerLookFields(b);
    b.field("cameraCraneTruck", &C::cameraCraneTruck);
}

void CameraOrbitCar::onFirstFrame() {
    Input::setPointerLocked(true);
    Input::setPointerVisible(false);
}

void CameraOrbitCar::onAfterFrame() {
    Node* pivot = cameraCraneTruck ? truckCam.get() : craneCam.get();
    if (pivot) orbit(*pivot);
    zoom();
    if (keyControllerScript) lookLock(keyControllerScript->cameraOnMouse, true);
}

} // namespace ly
