// Physical keys of the window system reach the game under the names its bindings use.
#include <gtest/gtest.h>

#include "engine/window/KeyMap.h"

namespace ly::test {
namespace {

TEST(KeyMap, WindowKeysHaveTheGamesNames) {
    const std::pair<SDL_Scancode, const char*> cases[] = {
        {SDL_SCANCODE_A, "A"},          {SDL_SCANCODE_Z, "Z"},           {SDL_SCANCODE_1, "Digit1"},
        {SDL_SCANCODE_9, "Digit9"},     {SDL_SCANCODE_0, "Digit0"},      {SDL_SCANCODE_KP_0, "Keypad0"},
        {SDL_SCANCODE_KP_7, "Keypad7"}, {SDL_SCANCODE_F12, "F12"},       {SDL_SCANCODE_PAGEUP, "PageUp"},
        {SDL_SCANCODE_RSHIFT, "RightShift"}, {SDL_SCANCODE_LCTRL, "LeftControl"}, {SDL_SCANCODE_SPACE, "Space"},
        {SDL_SCANCODE_GRAVE, "BackQuote"},   {SDL_SCANCODE_KP_ENTER, "KeypadEnter"}, {SDL_SCANCODE_CAPSLOCK, "None"},
    };
    for (auto [sc, name] : cases) EXPECT_STREQ(Input::keyName(keyFromScancode(sc)), name) << "scancode " << int(sc);
}

} // namespace
} // namespace ly::test
