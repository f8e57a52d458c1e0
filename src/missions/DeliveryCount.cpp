/*
 * Keeps one number in the settings store, shared by key, not through an object.
 */
#include "missions/DeliveryCount.h"

#include <string>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace ly::DeliveryCount {

int32_t clear() {
    Settings::deleteKey(kKey);
    return read();
}

int32_t read() { return Settings::getInt(kKey, 0); }

// Adds to the caller's number, not to the stored one, so the value passed in decides what every
// later read() returns.
void step(int32_t& count) {
    count += 1;
    Settings::setInt(kKey, count);
    Settings::flush();
    Log::line("Kargo Bırakıldı" + std::to_string(count));
}

} // namespace ly::DeliveryCount
