/*
 * Writes the registered component types as one Markdown text. fieldDocs sorts the types by name
 * and gives each a heading, a table with one row per field and a line of operations; kindOf and
 * rangeOf build the cells for kind and range. The entries come from the registry alone, so a newly
 * registered type or field shows up without a change here.
 */
#include "app/FieldDocs.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/Reflect.h"

namespace ly {

namespace {

// A new FieldKind needs a case here, or it is printed as "?".
const char* kindName(FieldKind k) {
    switch (k) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "text";
    case FieldKind::Vec2: return "2 floats";
    case FieldKind::Vec3: return "3 floats";
    case FieldKind::Quat: return "rotation";
    case FieldKind::Color: return "colour";
    case FieldKind::Color32: return "colour";
    case FieldKind::Key: return "key";
    case FieldKind::Enum: return "name";
    case FieldKind::Ref: return "reference";
    case FieldKind::Asset: return "asset";
    case FieldKind::Prefab: return "prefab";
    case FieldKind::List: return "list";
    }
    return "?";
}

std::string number(double v) {
    // A stream drops trailing zeros, so 0.5 stays "0.5" where std::to_string gives "0.500000".
    std::ostringstream s;
    s << v;
    return s.str();
}

// The base word is extended step by step: a list of references becomes "list of reference to "
// plus the type name, an enum "name: " plus its values joined by commas.
std::string kindOf(const FieldInfo& f) {
    std::string k = kindName(f.kind);
    if (f.kind == FieldKind::List) k += " of " + std::string(kindName(f.elemKind));
    if (f.kind == FieldKind::Ref || (f.kind == FieldKind::List && f.elemKind == FieldKind::Ref))
        k += " to " + f.refTypeName();
    if (f.kind == FieldKind::Asset) k += " (" + f.refType + ")";
    if (f.kind == FieldKind::Enum) {
        std::string names;
        for (auto& n : f.enumNames) names += (names.empty() ? "" : ", ") + n;
        k += ": " + names;
    }
    return k;
}

std::string rangeOf(const FieldInfo& f) {
    if (!f.hasRange()) return f.unit;
    // An infinite bound becomes an empty string, meaning open on that side: 0 to infinity in m
    // gives "≥ 0 m", 0 to 1 gives "0 .. 1 m".
    std::string lo = std::isfinite(f.min) ? number(f.min) : "";
    std::string hi = std::isfinite(f.max) ? number(f.max) : "";
    std::string r = lo.empty() ? "≤ " + hi : hi.empty() ? "≥ " + lo : lo + " .. " + hi;
    return f.unit.empty() ? r : r + " " + f.unit;
}

} // namespace

std::string fieldDocs(const TypeRegistry& registry) {
    std::vector<const TypeInfo*> types;
    // Only pointers are collected and sorted, so the registry keeps its own order.
    for (auto& t : registry.types()) types.push_back(t.get());
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
    std::ostringstream out;
    out << "# Components\n\nEvery component a scene or prefab can use, with its fields as the "
           "loader, the linter and the dump know them. Written by `liftyard --field-docs`.\n";
    for (const TypeInfo* t : types) {
        out << "\n## " << t->name << "\n\n";
        if (!t->fields.empty()) {
            out << "| field | kind | range / unit | |\n|---|---|---|---|\n";
            for (auto& f : t->fields)
                out << "| `" << f.name << "` | " << kindOf(f) << " | " << rangeOf(f) << " | "
                    << (f.isPrivate() ? "run-time state" : f.isRequired() ? "required" : "") << " |\n";
        }
        if (!t->methods.empty()) {
            out << (t->fields.empty() ? "" : "\n") << "Operations:";
            for (auto& m : t->methods) out << " `" << m.name << "`";
            out << "\n";
        }
    }
    return out.str();
}

} // namespace ly
