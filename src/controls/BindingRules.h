#pragma once
/// What the controls screen knows about keys: the keys no binding can change, and which
/// bindings would act together on one key.
#include <string>
#include <vector>

#include "platform/Input.h"

namespace ly {

class KeyController;

namespace BindingRules {
/// A key the game reads directly, by what it does (the screen lists these under their names).
struct FixedKey {
    Key key;
    const char* use;     ///< "reload", "turn90", ... (the row's name on the controls screen)
    bool displayOnly;    ///< changes nothing in play (the frame-time overlay): shared, not a conflict
};
const std::vector<FixedKey>& fixedKeys();

/// Two bindings (or a binding and a fixed key, named by its use) that act on one key.
struct Conflict {
    Key key;
    std::string first, second;
};
/// Every pair of bindings of the record that would act together, in field order: a key shared
/// by two bindings, unless both are enable keys of chords (an enable key does nothing alone)
/// or one is read by nothing; and a binding on a fixed key that does something in play.
std::vector<Conflict> conflicts(const KeyController& keys);
/// A key as the screen shows it: "9" for Digit9, "Num 9" for Keypad9, else its name.
std::string keyLabel(Key k);
/// Is this one of the bindings no component reads?
bool isReserved(const std::string& field);
/// Is this the enable key of a chord (the fields ending "_AB")?
bool isEnableKey(const std::string& field);
} // namespace BindingRules

} // namespace ly
