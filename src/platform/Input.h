#pragma once
/// Keyboard, named axes and pointer state, fixed for the frame at its start.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace ly {

#define LY_KEYS(KEY_ENTRY)                                                                         \
    KEY_ENTRY(None) KEY_ENTRY(A) KEY_ENTRY(B) KEY_ENTRY(C) KEY_ENTRY(D) KEY_ENTRY(E)               \
    KEY_ENTRY(F) KEY_ENTRY(G) KEY_ENTRY(H) KEY_ENTRY(I) KEY_ENTRY(J) KEY_ENTRY(K) KEY_ENTRY(L)     \
    KEY_ENTRY(M) KEY_ENTRY(N) KEY_ENTRY(O) KEY_ENTRY(P) KEY_ENTRY(Q) KEY_ENTRY(R) KEY_ENTRY(S)     \
    KEY_ENTRY(T) KEY_ENTRY(U) KEY_ENTRY(V) KEY_ENTRY(W) KEY_ENTRY(X) KEY_ENTRY(Y) KEY_ENTRY(Z)     \
    KEY_ENTRY(Digit0) KEY_ENTRY(Digit1) KEY_ENTRY(Digit2) KEY_ENTRY(Digit3) KEY_ENTRY(Digit4)      \
    KEY_ENTRY(Digit5) KEY_ENTRY(Digit6) KEY_ENTRY(Digit7) KEY_ENTRY(Digit8) KEY_ENTRY(Digit9)      \
    KEY_ENTRY(Keypad0) KEY_ENTRY(Keypad1) KEY_ENTRY(Keypad2) KEY_ENTRY(Keypad3)                    \
    KEY_ENTRY(Keypad4) KEY_ENTRY(Keypad5) KEY_ENTRY(Keypad6) KEY_ENTRY(Keypad7)                    \
    KEY_ENTRY(Keypad8) KEY_ENTRY(Keypad9) KEY_ENTRY(KeypadPlus) KEY_ENTRY(KeypadMinus)             \
    KEY_ENTRY(KeypadMultiply) KEY_ENTRY(KeypadDivide) KEY_ENTRY(KeypadEnter)                       \
    KEY_ENTRY(KeypadPeriod) KEY_ENTRY(F1) KEY_ENTRY(F2) KEY_ENTRY(F3) KEY_ENTRY(F4)                \
    KEY_ENTRY(F5) KEY_ENTRY(F6) KEY_ENTRY(F7) KEY_ENTRY(F8) KEY_ENTRY(F9) KEY_ENTRY(F10)           \
    KEY_ENTRY(F11) KEY_ENTRY(F12) KEY_ENTRY(Space) KEY_ENTRY(Return) KEY_ENTRY(Escape)             \
    KEY_ENTRY(Backspace) KEY_ENTRY(Tab) KEY_ENTRY(LeftShift) KEY_ENTRY(RightShift)                 \
    KEY_ENTRY(LeftControl) KEY_ENTRY(RightControl) KEY_ENTRY(LeftAlt) KEY_ENTRY(RightAlt)          \
    KEY_ENTRY(Up) KEY_ENTRY(Down) KEY_ENTRY(Left) KEY_ENTRY(Right) KEY_ENTRY(PageUp)               \
    KEY_ENTRY(PageDown) KEY_ENTRY(Home) KEY_ENTRY(End) KEY_ENTRY(Insert) KEY_ENTRY(Delete)         \
    KEY_ENTRY(Minus) KEY_ENTRY(Equals) KEY_ENTRY(LeftBracket) KEY_ENTRY(RightBracket)              \
    KEY_ENTRY(Semicolon) KEY_ENTRY(Quote) KEY_ENTRY(Comma) KEY_ENTRY(Period) KEY_ENTRY(Slash)      \
    KEY_ENTRY(Backslash) KEY_ENTRY(BackQuote) KEY_ENTRY(Mouse0) KEY_ENTRY(Mouse1)                  \
    KEY_ENTRY(Mouse2)

enum class Key : uint16_t {
#define LY_KEY_ENUM(k) k,
    LY_KEYS(LY_KEY_ENUM)
#undef LY_KEY_ENUM
        Count
};

namespace Input {
bool held(Key k);     ///< every frame the key is down
bool pressed(Key k);  ///< the frame it goes down
bool released(Key k); ///< the frame it goes up
/// Named axes: "Horizontal", "Vertical" (keys with a ramp plus on-screen controls, -1..1),
/// "Mouse X", "Mouse Y" (pointer movement this frame × 0.1), "Mouse ScrollWheel" (0.1 a notch).
float axis(std::string_view name);
/// An on-screen control's contribution to a named axis; it stays until set again.
void setVirtualAxis(std::string_view name, float value);
float virtualAxis(std::string_view name);
Vec2 pointerPosition(); ///< canvas pixels, origin bottom-left
bool pointerLocked();
void setPointerLocked(bool locked);
bool pointerVisible();
void setPointerVisible(bool visible);

const char* keyName(Key k);
/// Key by its name ("A", "PageUp", "LeftShift", "Digit1"); Key::Count when unknown.
Key keyFromName(std::string_view name);
} // namespace Input

} // namespace ly
