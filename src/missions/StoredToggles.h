#pragma once
/// The sound and music toggles kept in the stored settings, shared by the menu and the levels.
#include <functional>

#include "platform/Object.h"

namespace ly {

class Toggle;
class Component;

namespace StoredToggles {
inline constexpr const char* kSounds = "chkSounds";
inline constexpr const char* kMusic = "chkMusic";
/// Listens to the toggle, then restores it from the stored key: "true" switches it on,
/// "false" off, any other text leaves it as the scene set it. The listener is attached first,
/// so a restore that changes the toggle writes the same value back.
void attach(Toggle* toggle, const Component* owner, const char* key,
            std::function<void(bool)> listener);
/// Stores "true" or "false" under the key.
void store(const char* key, bool on);
} // namespace StoredToggles

} // namespace ly
