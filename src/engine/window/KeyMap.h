#pragma once
/// The game's key for a physical key of the window system (by position, so bindings stay put
/// on any keyboard layout).
#include <SDL2/SDL_scancode.h>

#include "platform/Input.h"

namespace ly {

/// Key::None when the game has no name for it.
Key keyFromScancode(SDL_Scancode sc);

} // namespace ly
