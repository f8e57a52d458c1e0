#include "cameras/CameraOrbitEx.h"

#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void CameraOrbitEx::registerType(TypeRegistry& r) {
    using C = CameraOrbitEx;
    auto b = r.add<C>("CameraOrbitEx");
    b.ref("target_Car", &C::target_Car).template field<float>("distance", &C::distance);
    registerLookFields(b);
}

void CameraOrbitEx::onAfterFrame() {
    if (target_Car) orbit(*target_Car);
    zoom();
    // Right Shift freezes the look; the pointer is left alone.
    lookLock(Key::RightShift, false);
}

} // namespace ly
