#pragma once
// Reading the renderer's small JSON values (materials, scene render settings): false when the
// value has the wrong shape or a number is not finite, leaving out untouched.
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "platform/Math.h"

namespace ly::jsonval {

inline bool readFloats(const nlohmann::json& v, size_t minN, size_t maxN, float* out) {
    if (!v.is_array() || v.size() < minN || v.size() > maxN) return false;
    for (size_t i = 0; i < v.size(); ++i)
        if (!jsonFloat(v[i], out[i])) return false;
    return true;
}

/// [r, g, b] or [r, g, b, a] (a defaults to 1).
inline bool readColor(const nlohmann::json& v, Color& out) {
    float c[4] = {0, 0, 0, 1};
    if (!readFloats(v, 3, 4, c)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

inline bool readVec3(const nlohmann::json& v, Vec3& out) {
    float c[3];
    if (!readFloats(v, 3, 3, c)) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

/// [x, y], or one number for both.
inline bool readVec2(const nlohmann::json& v, Vec2& out) {
    float c[2];
    if (jsonFloat(v, c[0])) {
        out = {c[0], c[0]};
        return true;
    }
    if (!readFloats(v, 2, 2, c)) return false;
    out = {c[0], c[1]};
    return true;
}

inline bool readFloat(const nlohmann::json& v, float& out) { return jsonFloat(v, out); }

} // namespace ly::jsonval
