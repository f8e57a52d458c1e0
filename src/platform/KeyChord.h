#pragma once
/// Key chords of the machines: an action key works only while its group's enable key is held
/// too. Of two opposite actions tested as a pair, the first wins when both are held.
///   if (int dir = chordDirection(k.arrowForward_A, k.arrowBack_B, k.arrow_AB)) telescope(dir > 0);
#include "platform/Input.h"

namespace ly {

/// The action key and the enable key are both held.
inline bool chordHeld(Key action, Key enable) { return Input::held(action) && Input::held(enable); }

/// +1 while the first chord is held (also when both are), -1 while only the second is, else 0.
inline int chordDirection(Key first, Key second, Key enable) {
    if (chordHeld(first, enable)) return 1;
    if (chordHeld(second, enable)) return -1;
    return 0;
}

} // namespace ly
