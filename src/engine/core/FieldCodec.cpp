/*
 * Converts one reflected field at a time between raw memory and JSON, with a FieldKind choosing
 * how the untyped address is cast. readFieldValue checks the JSON through the small helpers,
 * stores the result and returns an empty text, or returns a message built by expected or
 * outOfRange. Lists call the same function again for their items. A reference is only queued in
 * the context, because its target may not exist yet, while an asset is loaded on the spot.
 * writeFieldValue makes the same choice by kind in the other direction.
 */
#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/JsonText.h"
#include "platform/Node.h"

namespace ly {

using nlohmann::json;
using oj = nlohmann::ordered_json;

// Strings are returned before the final dump(), which throws on bytes that are not UTF-8. The
// quotes are added by hand, so characters inside the string are not escaped.
std::string describeJson(const json& v) {
    if (v.is_string()) return "\"" + v.get<std::string>() + "\"";
    if (v.is_array()) {
        std::string text = dumpJson(v); // short lists of numbers are shown as written
        return text.size() <= 48 ? text : "an array";
    }
    if (v.is_object()) return "an object";
    return v.dump();
}

// Dereferences field without a test, so it must be set. Without an owner the object part drops out
// and the text reads "FILE: .field".
std::string PendingRef::where() const {
    return file + ": " + (owner ? owner->node().path() + " [" + owner->typeName() + "]" : "") + "." +
           field->name;
}

// A component gives the path of its node, so the text alone does not tell a node from one of its
// components. A null pointer fails both casts and gives an empty path.
std::string objectPath(const Object* o) {
    if (auto* n = dynamic_cast<const Node*>(o)) return n->path();
    if (auto* c = dynamic_cast<const Component*>(o)) return c->node().path();
    return "";
}

namespace {

std::string expected(const char* what, const json& v) {
    return std::string("expected ") + what + ", got " + describeJson(v);
}

} // namespace

// Leaves out untouched on failure, which callers use to keep their defaults.
bool jsonFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    // The range test is made on the double, because converting a double beyond float range is
    // undefined. Values in range are rounded to the nearest float.
    double d = v.get<double>();
    // 1e39 would silently become infinity as a float.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = float(d);
    return true;
}

// The parser stores non-negative whole numbers as unsigned, so they are tested apart: reading a
// huge one as int64_t first could wrap to a negative number and pass. 2147483647 is accepted,
// 2147483648 is not, and 3.0 is refused because it is stored as a floating-point number.
bool jsonInt(const json& v, int& out) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) return false;
    } else if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            return false;
    } else {
        return false;
    }
    out = int(v.get<int64_t>());
    return true;
}

namespace {

// Needs room for maxN floats in out. Entries past the end of a shorter array keep the caller's
// values, which is how a missing alpha gets its default. A bad item can leave out half filled, so
// callers pass a local array and copy it to the field only on success.
bool floats(const json& v, size_t minN, size_t maxN, float* out) {
    if (!v.is_array() || v.size() < minN || v.size() > maxN) return false;
    for (size_t i = 0; i < v.size(); ++i)
        if (!jsonFloat(v[i], out[i])) return false;
    return true;
}

std::string readColor32(const json& v, Color32& c) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Alpha starts opaque because the seven-character form never sets it: "#FF8000" gives 255,
        // 128, 0, 255.
        unsigned r, g, b, a = 255;
        // The length is tested as well as the match count, since sscanf stops after its last
        // conversion and would ignore any text left over.
        bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                  (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) return expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", v);
        c = {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
        return "";
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return expected("a colour [r, g, b, a] of 0..255", v);
    // With three items the fourth channel stays at 255. Each item is checked as an int before it
    // is narrowed, since 256 cast to uint8_t would become 0.
    int ch[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < v.size(); ++i)
        if (!jsonInt(v[i], ch[i]) || ch[i] < 0 || ch[i] > 255)
            return expected("a colour [r, g, b, a] of 0..255", v);
    c = {uint8_t(ch[0]), uint8_t(ch[1]), uint8_t(ch[2]), uint8_t(ch[3])};
    return "";
}

// "expected 0.001..0.1 s, got 5": the field's own range, from its registration.
std::string outOfRange(const FieldInfo& f, const json& v) {
    auto num = [](double d) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", d);
        return std::string(b);
    };
    // An infinite bound is left out of the text. The last branch takes the maximum to be finite,
    // which holds when a value has just failed the range test against a field whose minimum is
    // infinite.
    std::string r = std::isfinite(f.min) && std::isfinite(f.max) ? num(f.min) + ".." + num(f.max)
                    : std::isfinite(f.min)                        ? "at least " + num(f.min)
                                                                  : "at most " + num(f.max);
    return "expected " + r + (f.unit.empty() ? "" : " " + f.unit) + ", got " + describeJson(v);
}

// Both bounds are inclusive, and the same pair applies to each component of a vector.
bool inRange(const FieldInfo& f, const float* x, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (x[i] < f.min || x[i] > f.max) return false;
    return true;
}

// Each float widens to a double in the JSON, so 0.1f is dumped as 0.10000000149011612.
nlohmann::ordered_json vec(std::initializer_list<float> l) {
    auto a = nlohmann::ordered_json::array();
    for (float f : l) a.push_back(f);
    return a;
}

} // namespace

// The address must hold the exact type that kind stands for, as the casts check nothing. kind is
// passed apart from f because a list item is read with f.elemKind while its range, enum names and
// refType still come from f.
std::string readFieldValue(const FieldInfo& f, FieldKind kind, void* addr, const json& v,
                           FieldReadContext& ctx) {
    switch (kind) {
    case FieldKind::Bool:
        if (!v.is_boolean()) return expected("true or false", v);
        *static_cast<bool*>(addr) = v.get<bool>();
        return "";
    case FieldKind::Int: {
        int i = 0;
        // Two tests give two messages: 2.5 is not a whole number, while 5000000000 is one but does
        // not fit 32 bits.
        if (!v.is_number_integer()) return expected("a whole number", v);
        if (!jsonInt(v, i)) return expected("a whole number within 32 bits", v);
        if (i < f.min || i > f.max) return outOfRange(f, v);
        *static_cast<int*>(addr) = i;
        return "";
    }
    case FieldKind::Float: {
        float x = 0;
        if (!v.is_number()) return expected("a number", v);
        if (!jsonFloat(v, x)) return expected("a finite number within float range", v);
        if (!inRange(f, &x, 1)) return outOfRange(f, v);
        *static_cast<float*>(addr) = x;
        return "";
    }
    case FieldKind::String:
        if (!v.is_string()) return expected("a string", v);
        *static_cast<std::string*>(addr) = v.get<std::string>();
        return "";
    case FieldKind::Vec2: {
        float a[2];
        if (!floats(v, 2, 2, a)) return expected("[x, y]", v);
        if (!inRange(f, a, 2)) return outOfRange(f, v);
        *static_cast<Vec2*>(addr) = {a[0], a[1]};
        return "";
    }
    case FieldKind::Vec3: {
        float a[3];
        if (!floats(v, 3, 3, a)) return expected("[x, y, z]", v);
        if (!inRange(f, a, 3)) return outOfRange(f, v);
        *static_cast<Vec3*>(addr) = {a[0], a[1], a[2]};
        return "";
    }
    case FieldKind::Quat: {
        float a[3];
        // The angles only have to be finite floats; the range in f is not applied to them.
        if (!floats(v, 3, 3, a)) return expected("Euler angles [x, y, z]", v);
        *static_cast<Quat*>(addr) = Quat::euler(a[0], a[1], a[2]);
        return "";
    }
    case FieldKind::Color: {
        // The default alpha of 1 lies within 0..1, so all four entries can be tested even when
        // only three were given.
        float a[4] = {0, 0, 0, 1};
        bool channels = floats(v, 3, 4, a) && std::all_of(a, a + 4, [](float c) { return c >= 0 && c <= 1; });
        if (!channels) return expected("a colour [r, g, b, a] of 0..1", v);
        *static_cast<Color*>(addr) = {a[0], a[1], a[2], a[3]};
        return "";
    }
    case FieldKind::Color32:
        return readColor32(v, *static_cast<Color32*>(addr));
    case FieldKind::Key: {
        if (!v.is_string()) return expected("a key name", v);
        // Key::Count is the lookup's answer for an unknown name, so it is never stored in the
        // field.
        Key k = Input::keyFromName(v.get<std::string>());
        if (k == Key::Count) return "unknown key " + describeJson(v);
        *static_cast<Key*>(addr) = k;
        return "";
    }
    case FieldKind::Enum: {
        // Stays at -1 until a name or an index matches. With three names the numbers 0 to 2 are
        // accepted too, and 3 ends in the message that lists the names.
        int value = -1;
        if (v.is_string()) {
            for (size_t i = 0; i < f.enumNames.size(); ++i)
                if (f.enumNames[i] == v.get<std::string>()) value = int(i);
        } else if (int i = -1; jsonInt(v, i) && i >= 0 && size_t(i) < f.enumNames.size()) {
            value = i;
        }
        if (value < 0) {
            std::string names;
            for (auto& n : f.enumNames) names += (names.empty() ? "" : ", ") + n;
            return "expected one of " + names + ", got " + describeJson(v);
        }
        *static_cast<int*>(addr) = value;
        return "";
    }
    case FieldKind::Ref: {
        auto* slot = static_cast<RefBase*>(addr);
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            slot->reset();
            return "";
        }
        if (!v.is_string()) return expected("an object path", v);
        // The slot keeps its present value until the queue is resolved, so the slot and f must
        // stay at the same address until then. The file name is copied, so the entry does not
        // depend on ctx.file. With no queue the path is dropped and the read still succeeds.
        if (ctx.refs)
            ctx.refs->push_back({slot, &f, v.get<std::string>(), ctx.fileRoot, ctx.owner,
                                 ctx.file ? *ctx.file : std::string()});
        return "";
    }
    case FieldKind::Asset: {
        auto* a = static_cast<AssetHandle*>(addr);
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            *a = {};
            return "";
        }
        if (!v.is_string()) return expected("an asset path", v);
        std::string err;
        // Loading comes before any change to the handle, so a failed load leaves the old asset in
        // place.
        auto data = loadAsset(f.refType, v.get<std::string>(), err);
        if (!data) return "cannot load " + f.refType + " " + describeJson(v) + ": " + err;
        a->path = v.get<std::string>();
        a->data = data;
        return "";
    }
    case FieldKind::Prefab: {
        auto* p = static_cast<Prefab*>(addr);
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            p->path.clear();
            return "";
        }
        std::string text;
        if (!v.is_string()) return expected("a prefab path", v);
        // The file is read only to prove that it can be; its text is discarded and the field keeps
        // just the path.
        if (!readDataFile(v.get<std::string>(), text)) return "no prefab file " + describeJson(v);
        p->path = v.get<std::string>();
        return "";
    }
    case FieldKind::List: {
        if (!v.is_array()) return expected("a list", v);
        // The list gets its full size before any item is read, because items may queue their own
        // addresses as reference slots and a later resize could move them. If an item fails, the
        // list keeps this size and the items already read.
        f.listResize(addr, v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            // The item's index goes in front of its message, as in "item 2: expected a number, got
            // true".
            std::string e = readFieldValue(f, f.elemKind, f.listAt(addr, i), v[i], ctx);
            if (!e.empty()) return "item " + std::to_string(i) + ": " + e;
        }
        return "";
    }
    }
    return "unsupported field";
}

// As in readFieldValue, kind must match the type at addr. An unset reference, asset or prefab is
// written as null.
nlohmann::ordered_json writeFieldValue(const FieldInfo& f, FieldKind kind, void* addr) {
    switch (kind) {
    case FieldKind::Bool: return *static_cast<bool*>(addr);
    case FieldKind::Int: return *static_cast<int*>(addr);
    case FieldKind::Float: {
        float x = *static_cast<float*>(addr);
        // JSON has no infinity or NaN, so null stands for both.
        return std::isfinite(x) ? oj(x) : oj(nullptr);
    }
    case FieldKind::String: return *static_cast<std::string*>(addr);
    case FieldKind::Vec2: { auto p = *static_cast<Vec2*>(addr); return vec({p.x, p.y}); }
    case FieldKind::Vec3: { auto p = *static_cast<Vec3*>(addr); return vec({p.x, p.y, p.z}); }
    case FieldKind::Quat: {
        // Several sets of Euler angles describe one rotation, so these can differ from the angles
        // that were read.
        Vec3 e = static_cast<Quat*>(addr)->eulerAngles();
        return vec({e.x, e.y, e.z});
    }
    case FieldKind::Color: { auto c = *static_cast<Color*>(addr); return vec({c.r, c.g, c.b, c.a}); }
    case FieldKind::Color32: {
        auto c = *static_cast<Color32*>(addr);
        return oj::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Key: return Input::keyName(*static_cast<Key*>(addr));
    case FieldKind::Enum: {
        int i = *static_cast<int*>(addr);
        // A number outside the list of names is written as it is, which keeps the stray value
        // visible in the dump.
        return (i >= 0 && size_t(i) < f.enumNames.size()) ? oj(f.enumNames[i]) : oj(i);
    }
    case FieldKind::Ref: {
        Object* o = static_cast<RefBase*>(addr)->object();
        // The path is worked out from the object as it is now, not from the text that was loaded,
        // so a renamed or moved target shows its present place.
        return o ? oj(objectPath(o)) : oj(nullptr);
    }
    case FieldKind::Asset: {
        auto* a = static_cast<AssetHandle*>(addr);
        // The test is on the data, so a handle that has a path but nothing loaded is written as
        // null.
        return a->data ? oj(a->path) : oj(nullptr);
    }
    case FieldKind::Prefab: {
        auto* p = static_cast<Prefab*>(addr);
        return p->path.empty() ? oj(nullptr) : oj(p->path);
    }
    case FieldKind::List: {
        // Starts as an array so that an empty list is written as [] and not as null.
        oj a = oj::array();
        size_t n = f.listSize(addr);
        for (size_t i = 0; i < n; ++i) a.push_back(writeFieldValue(f, f.elemKind, f.listAt(addr, i)));
        return a;
    }
    }
    return nullptr;
}

} // namespace ly
