/*
 * Overlays stored key choices on the bindings authored in the scene. The type registry supplies
 * the list of fields, so a registered Key field can be overridden without code of its own. Each
 * controller applies the choices when created and joins a shared list, through which one call
 * re-reads the settings for the live controllers.
 */
#include "platform/KeyController.h"

#include <algorithm>
#include <vector>

#include "platform/Reflect.h"
#include "platform/Settings.h"

namespace ly {

namespace {
// Weak handles: a record of a scene that went away reads empty and is dropped.
std::vector<Ref<KeyController>>& alive() {
    static std::vector<Ref<KeyController>> records;
    std::erase_if(records, [](const Ref<KeyController>& r) { return !r; });
    return records;
}
} // namespace

// Choices are filed under the field's name, such as "bind.hookUp_A", so renaming a registered
// field orphans what was saved for it.
std::string KeyController::settingKey(std::string_view field) { return "bind." + std::string(field); }

void KeyController::applyStoredBindings() {
    const TypeInfo* t = TypeRegistry::global().find(typeid(KeyController));
    if (!t) return;
    // The authored keys are copied on the first run only, before an override is written; a later
    // copy would take overrides for authored keys.
    bool first = authored_.empty();
    size_t i = 0;
    for (auto& f : t->fields) {
        if (f.kind != FieldKind::Key) continue;
        Key& field = *static_cast<Key*>(f.addr(this));
        if (first) authored_.push_back(field);
        Key k = Input::keyFromName(Settings::getString(settingKey(f.name)));
        // Key::Count means no usable stored key; the authored one is then put back, so an earlier
        // override does not linger.
        field = k != Key::Count ? k : authored_[i];
        // Counts Key fields alone, matching the order in which authored_ was filled.
        ++i;
    }
}

void KeyController::applyStoredBindingsEverywhere() {
    for (auto& k : alive()) k->applyStoredBindings();
}

void KeyController::onCreate() {
    alive().push_back(Ref<KeyController>(this));
    applyStoredBindings();
}

void KeyController::onDestroy() {
    std::erase_if(alive(), [this](const Ref<KeyController>& r) { return r.get() == this; });
}

void KeyController::registerType(TypeRegistry& r) {
    LY_TYPE(r, KeyController)
        LY_FIELDS(cameraOnMouse, cameraCraneA_B, beepSound, handBrake, headlinghts, turning,
                  uPTruckLift, downTruckLift, rotationCraneLeft, rotationCraneRight, arrowUp,
                  arrowDown, arrowForward_A, arrowBack_B, arrow_AB, hookUp_A, hookDown_B, hook_AB,
                  onOffHook, cargoCapture, rotationHookLeft, rotationHookRight, onOffCrane,
                  supportsFL_A, supportsFL_B, supportsFL_AB, supportsFR_A, supportsFR_B,
                  supportsFR_AB, supportsBL_A, supportsBL_B, supportsBL_AB, supportsBR_A,
                  supportsBR_B, supportsBR_AB, supportsLiftFL_A, supportsLiftFL_B,
                  supportsLiftFL_AB, supportsLiftFR_A, supportsLiftFR_B, supportsLiftFR_AB,
                  supportsLiftBL_A, supportsLiftBL_B, supportsLiftBL_AB, supportsLiftBR_A,
                  supportsLiftBR_B, supportsLiftBR_AB, joinTrailer, openTrailer);
}

} // namespace ly
