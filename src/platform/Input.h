#pragma once
/// Keyboard, named axes and pointer state, fixed for the frame at its start.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace ly {

#define LY_KEYS(X)                                                                                 \
    X(None) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q)   \
    X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                                   \
    X(Digit0) X(Digit1) X(Digit2) X(Digit3) X(Digit4) X(Digit5) X(Digit6) X(Digit7) X(Digit8)      \
    X(Digit9) X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6)        \
    X(Keypad7) X(Keypad8) X(Keypad9) X(KeypadPlus) X(KeypadMinus) X(KeypadMultiply)                \
    X(KeypadDivide) X(KeypadEnter) X(KeypadPeriod) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7)       \
    X(F8) X(F9) X(F10) X(F11) X(F12) X(Space) X(Return) X(Escape) X(Backspace) X(Tab)              \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt) X(Up)         \
    X(Down) X(Left) X(Right) X(PageUp) X(PageDown) X(Home) X(End) X(Insert) X(Delete) X(Minus)     \
    X(Equals) X(LeftBracket) X(RightBracket) X(Semicolon) X(Quote) X(Comma) X(Period) X(Slash)     \
    X(Backslash) X(BackQuote) X(Mouse0) X(Mouse1) X(Mouse2)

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
