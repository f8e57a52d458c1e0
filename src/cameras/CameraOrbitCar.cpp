#include "cameras/CameraOrbitCar.h"

#include "cameras/OrbitLook.h"
#include "crane/KeyController.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void CameraOrbitCar::registerType(TypeRegistry& r) {
    r.add<CameraOrbitCar>("CameraOrbitCar")
        .ref("keyControllerScript", &CameraOrbitCar::keyControllerScript, Required)
        .ref("truckCam", &CameraOrbitCar::truckCam)
        .ref("craneCam", &CameraOrbitCar::craneCam)
        .field("distance", &CameraOrbitCar::distance)
        .field("x", &CameraOrbitCar::x)
        .field("y", &CameraOrbitCar::y)
        .field("xSpeed", &CameraOrbitCar::xSpeed)
        .field("ySpeed", &CameraOrbitCar::ySpeed)
        .field("yMinLi", &CameraOrbitCar::yMinLi)
        .field("yMaxLi", &CameraOrbitCar::yMaxLi)
        .field("cameraCraneTruck", &CameraOrbitCar::cameraCraneTruck);
}

void CameraOrbitCar::onFirstFrame() {
    Input::setPointerLocked(true);
    Input::setPointerVisible(false);
}

void CameraOrbitCar::onAfterFrame() {
    Node* pivot = cameraCraneTruck ? truckCam.get() : craneCam.get();
    if (pivot) OrbitLook::orbit(node(), *pivot, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
    OrbitLook::zoom(distance);
    if (keyControllerScript) OrbitLook::lookLock(keyControllerScript->cameraOnMouse, xSpeed, ySpeed, true);
}

} // namespace ly
