/*
 * Checks the "physics" part of a scene's settings against a small table of fields with their
 * kinds, ranges and units. Each key is looked up in the table and its value read into a scratch
 * variable, so only the error texts leave this code and no setting is applied.
 */
#include "engine/core/SceneSettings.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"

namespace ly {

using nlohmann::json;

namespace {
// The scene's physics settings, read through the same field codec as components.
const std::vector<FieldInfo>& physicsSettingFields() {
    static const std::vector<FieldInfo> fields = [] {
        auto f = [](const char* name, FieldKind kind, double lo, double hi, const char* unit) {
            FieldInfo i;
            i.name = name;
            i.kind = kind;
            i.min = lo;
            i.max = hi;
            i.unit = unit;
            return i;
        };
        // A step below a millisecond or thousands of iterations would stall every frame.
        return std::vector<FieldInfo>{f("fixedStep", FieldKind::Float, 0.001, 0.1, "s"),
                                      f("substeps", FieldKind::Int, 1, 16, ""),
                                      f("solverIterations", FieldKind::Int, 1, 200, ""),
                                      f("gravity", FieldKind::Vec3, -1000, 1000, "m/s²")};
    }();
    return fields;
}
} // namespace

void checkPhysicsSettings(const json& settings, const std::string& file, std::vector<std::string>& errors) {
    // The block is optional: without it there is nothing to check and no error.
    auto p = settings.find("physics");
    if (p == settings.end()) return;
    const std::string where = file + ": settings.physics";
    // Needed before the loop, since items() also walks an array and would report its indices as
    // unknown keys.
    if (!p->is_object()) {
        errors.push_back(where + ": expected an object, got " + describeJson(*p));
        return;
    }
    for (auto& [k, v] : p->items()) {
        const auto& fields = physicsSettingFields();
        auto f = std::find_if(fields.begin(), fields.end(), [&](auto& x) { return x.name == k; });
        if (f == fields.end()) {
            errors.push_back(where + ": unknown key \"" + k + "\"");
            continue;
        }
        // A fresh target for each key; the value read is thrown away after the check.
        struct { float number; int whole; Vec3 vec; } value{};
        // The table holds Float, Int and Vec3 fields, and whatever is not one of the first two is
        // read as a Vec3, so a field of a new kind needs its own member and case here.
        void* addr = f->kind == FieldKind::Float ? static_cast<void*>(&value.number)
                     : f->kind == FieldKind::Int ? static_cast<void*>(&value.whole)
                                                 : static_cast<void*>(&value.vec);
        FieldReadContext ctx;
        std::string e = readFieldValue(*f, f->kind, addr, v, ctx);
        if (!e.empty()) errors.push_back(where + "." + k + ": " + e);
    }
}

} // namespace ly
