/*
 * Adds up frame time and, once the sum passes waitTime, logs a line and starts over.
 */
#include "missions/counters.h"

#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/Time.h"

namespace ly {

void counters::onFrame() {
    timer += Time::deltaTime();
    if (timer > waitTime) {
        Log::line("Timer is done");
        // The overshoot is dropped: after 1.02 s of a 1 s period the next starts at 0.
        timer = 0;
    }
}

void counters::registerType(TypeRegistry& r) {
    LY_TYPE(r, counters)
        LY_FIELD(waitTime).unit("s")
        LY_FIELD(timer).unit("s");
}

} // namespace ly
