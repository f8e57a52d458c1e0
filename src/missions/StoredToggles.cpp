/*
 * Ties a toggle to a text setting: the stored text sets the toggle's state, and store writes the
 * same two words that attach looks for.
 */
#include "missions/StoredToggles.h"

#include "platform/Settings.h"
#include "platform/ui/Toggle.h"

namespace ly::StoredToggles {

void attach(Toggle* toggle, const Component* owner, const char* key,
            std::function<void(bool)> listener) {
    if (!toggle) return;
    toggle->valueChanged.add(owner, std::move(listener));
    // A missing key falls back to "true" here, so the toggle goes on and the second test is not
    // reached.
    if (Settings::getString(key, "true") == "true") toggle->setIsOn(true);
    else if (Settings::getString(key, "false") == "false") toggle->setIsOn(false);
}

void store(const char* key, bool on) { Settings::setString(key, on ? "true" : "false"); }

} // namespace ly::StoredToggles
