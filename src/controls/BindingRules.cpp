/*
 * Finds keys that would set off two things at once. conflicts() gathers the record's set keys
 * through the type registry, then compares each with the later ones and with the table of fixed
 * keys. The two tests on field names decide which bindings are left out and which pairs are
 * excused.
 */
#include "controls/BindingRules.h"

#include "platform/KeyController.h"
#include "platform/Reflect.h"

namespace ly {

namespace {
struct Bound {
    std::string field;
    Key key;
};

// An unregistered record type gives an empty list, so conflicts() then reports nothing.
std::vector<Bound> boundKeys(const KeyController& keys) {
    std::vector<Bound> out;
    const TypeInfo* t = TypeRegistry::global().find(typeid(KeyController));
    if (!t) return out;
    auto* record = const_cast<KeyController*>(&keys); // the accessor is shared with the loader
    for (auto& f : t->fields) {
        if (f.kind != FieldKind::Key || BindingRules::isReserved(f.name)) continue;
        Key k = *static_cast<Key*>(f.addr(record));
        // Unbound fields stay out, or any two of them would count as sharing Key::None.
        if (k != Key::None) out.push_back({f.name, k});
    }
    return out;
}
} // namespace

const std::vector<BindingRules::FixedKey>& BindingRules::fixedKeys() {
    // A use may stand under several keys, as driveForward does under W and Up. ControlsScreen
    // joins those on the row named after the use.
    static const std::vector<FixedKey> keys{
        {Key::R, "reload", false},          {Key::Q, "turnLeft", false},
        {Key::E, "turnRight", false},        {Key::RightShift, "lookFreeze", false},
        {Key::PageUp, "mastUp", false},      {Key::PageDown, "mastDown", false},
        {Key::LeftShift, "loaderBrake", false}, {Key::W, "driveForward", false},
        {Key::S, "driveBack", false},        {Key::A, "steerLeft", false},
        {Key::D, "steerRight", false},       {Key::Up, "driveForward", false},
        {Key::Down, "driveBack", false},     {Key::Left, "steerLeft", false},
        {Key::Right, "steerRight", false},   {Key::F11, "fullscreen", false},
        {Key::F12, "screenshot", false},     {Key::F3, "frameTimes", true},
    };
    return keys;
}

std::string BindingRules::keyLabel(Key k) {
    if (k == Key::None) return "—";
    std::string name = Input::keyName(k);
    // Searching back from position 0 can match only at the start, which makes this a prefix test.
    if (name.rfind("Digit", 0) == 0) return name.substr(5);
    if (name.rfind("Keypad", 0) == 0) return "Num " + name.substr(6);
    return name;
}

bool BindingRules::isReserved(const std::string& field) {
    return field == "rotationHookLeft" || field == "rotationHookRight";
}

bool BindingRules::isEnableKey(const std::string& field) {
    // The size test keeps the subtraction from wrapping around on names shorter than the suffix.
    return field.size() > 3 && field.compare(field.size() - 3, 3, "_AB") == 0;
}

std::vector<BindingRules::Conflict> BindingRules::conflicts(const KeyController& keys) {
    std::vector<Conflict> out;
    auto bound = boundKeys(keys);
    for (size_t i = 0; i < bound.size(); ++i) {
        // Starting at i + 1 reports a pair once, not once from each side.
        for (size_t j = i + 1; j < bound.size(); ++j)
            if (bound[i].key == bound[j].key &&
                !(isEnableKey(bound[i].field) && isEnableKey(bound[j].field)))
                out.push_back({bound[i].key, bound[i].field, bound[j].field});
        // Enable keys are not excused here: a chord's enable key on W still clashes with driving.
        for (auto& f : fixedKeys())
            if (f.key == bound[i].key && !f.displayOnly) out.push_back({f.key, bound[i].field, f.use});
    }
    return out;
}

} // namespace ly
