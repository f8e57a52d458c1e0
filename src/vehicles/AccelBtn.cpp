#include "vehicles/AccelBtn.h"

#include <sstream>

#include "platform/Log.h"
#include "platform/Reflect.h"
#include "vehicles/NewCarController.h"

namespace ly {

void AccelBtn::registerType(TypeRegistry& r) {
    LY_TYPE(r, AccelBtn)
        LY_STATE(accel);
}

void AccelBtn::onPointerPress(const PointerEvent&) {
    accel = true;
    // The throttle of the last drive step, from before this press takes effect.
    float last = NewCarController::Instance ? NewCarController::Instance->AccelInput : 0.0f;
    std::ostringstream text; // shortest form: "0", "1", "0.5"
    text << last;
    Log::line(text.str());
    Log::line("GasDown");
}

void AccelBtn::onPointerRelease(const PointerEvent&) {
    accel = false;
    Log::line("GasUp");
}

void AccelBtn::onFrame() {
    if (accel && NewCarController::Instance) NewCarController::Instance->Move(0, 1, 0, 0);
}

} // namespace ly
