#include "cameras/CameraOrbitEx.h"

#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void CameraOrbitEx::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, CameraOrbitEx);
    b LY_FIELD(target_Car) LY_FIELD(distance);
    registerLookFields(b);
}

void CameraOrbitEx::onAfterFrame() {
    if (target_Car) orbit(*target_Car);
    zoom();
    // Right Shift freezes the look; the pointer is left alone.
    lookLock(Key::RightShift, false);
}

} // namespace ly
