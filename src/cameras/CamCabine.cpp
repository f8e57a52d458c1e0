#include "cameras/CamCabine.h"

#include "cameras/CameraOrbitCar.h"
#include "platform/KeyController.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void CamCabine::registerType(TypeRegistry& r) {
    using C = CamCabine;
    auto b = r.add<C>("CamCabine");
    b.ref("keyControllerScript", &C::keyControllerScript, Required)
        .ref("cameraOrbitCarScript", &C::cameraOrbitCarScript)
        .ref("cabina", &C::cabina);
    registerLookFields(b);
    b.template field<float>("distance", &C::distance);
}

void CamCabine::onAfterFrame() {
    if (cabina) orbit(*cabina);
    if (keyControllerScript) lookLock(keyControllerScript->cameraOnMouse, true);
}

} // namespace ly
