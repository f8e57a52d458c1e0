/*
 * Press and release only set a flag; onFrame turns it into a Move call with -1 as the third
 * argument, and does nothing while there is no controller Instance.
 */
#include "vehicles/Brake_btn.h"

#include "platform/Log.h"
#include "platform/Reflect.h"
#include "vehicles/NewCarController.h"

namespace ly {

void Brake_btn::registerType(TypeRegistry& r) {
    LY_TYPE(r, Brake_btn)
        LY_STATE(brake);
}

void Brake_btn::onPointerPress(const PointerEvent&) {
    brake = true;
    Log::line("brake");
}

void Brake_btn::onPointerRelease(const PointerEvent&) { brake = false; }

void Brake_btn::onFrame() {
    if (brake && NewCarController::Instance) NewCarController::Instance->Move(0, 0, -1, 0);
}

} // namespace ly
