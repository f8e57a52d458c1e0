#include "cameras/CameraOrbitEx.h"

#include "cameras/OrbitLook.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void CameraOrbitEx::registerType(TypeRegistry& r) {
    r.add<CameraOrbitEx>("CameraOrbitEx")
        .ref("target_Car", &CameraOrbitEx::target_Car)
        .field("distance", &CameraOrbitEx::distance)
        .field("x", &CameraOrbitEx::x)
        .field("y", &CameraOrbitEx::y)
        .field("xSpeed", &CameraOrbitEx::xSpeed)
        .field("ySpeed", &CameraOrbitEx::ySpeed)
        .field("yMinLi", &CameraOrbitEx::yMinLi)
        .field("yMaxLi", &CameraOrbitEx::yMaxLi);
}

void CameraOrbitEx::onAfterFrame() {
    if (target_Car) OrbitLook::orbit(node(), *target_Car, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
    OrbitLook::zoom(distance);
    // Right Shift freezes the look; the pointer is left alone.
    OrbitLook::lookLock(Key::RightShift, xSpeed, ySpeed, false);
}

} // namespace ly
