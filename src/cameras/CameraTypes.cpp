/*
 * Registers the camera behaviours in one call. OrbitCamera has no entry of its own, because each
 * orbit camera puts the shared look fields on its own table.
 */
#include "cameras/CameraTypes.h"

#include "cameras/CamCabine.h"
#include "cameras/CameraOrbitCar.h"
#include "cameras/CameraOrbitEx.h"
#include "cameras/ChaseTarget.h"
#include "cameras/HookCamera.h"
#include "cameras/Rotate90Degrees.h"
#include "platform/Reflect.h"

namespace ly {

void registerCameraTypes(TypeRegistry& r) {
    CameraOrbitCar::registerType(r);
    CamCabine::registerType(r);
    CameraOrbitEx::registerType(r);
    Rotate90Degrees::registerType(r);
    HookCamera::registerType(r);
    ChaseTarget::registerType(r);
}

} // namespace ly
