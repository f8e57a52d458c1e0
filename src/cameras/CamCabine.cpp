#include "cameras/CamCabine.h"

#include "cameras/CameraOrbitCar.h"
#include "cameras/OrbitLook.h"
#include "crane/KeyController.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void CamCabine::registerType(TypeRegistry& r) {
    r.add<CamCabine>("CamCabine")
        .ref("keyControllerScript", &CamCabine::keyControllerScript, Required)
        .ref("cameraOrbitCarScript", &CamCabine::cameraOrbitCarScript)
        .ref("cabina", &CamCabine::cabina)
        .field("x", &CamCabine::x)
        .field("y", &CamCabine::y)
        .field("xSpeed", &CamCabine::xSpeed)
        .field("ySpeed", &CamCabine::ySpeed)
        .field("yMinLi", &CamCabine::yMinLi)
        .field("yMaxLi", &CamCabine::yMaxLi)
        .field("distance", &CamCabine::distance);
}

void CamCabine::onAfterFrame() {
    if (cabina) OrbitLook::orbit(node(), *cabina, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
    if (keyControllerScript) OrbitLook::lookLock(keyControllerScript->cameraOnMouse, xSpeed, ySpeed, true);
}

} // namespace ly
