#pragma once
// Reading the renderer's small JSON values (materials, scene render settings): false when the
// value has the wrong shape, leaving out untouched.
#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace ly::jsonval {

/// [r, g, b] or [r, g, b, a] (a defaults to 1).
inline bool readColor(const nlohmann::json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (auto& x : v)
        if (!x.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
}

inline bool readVec3(const nlohmann::json& v, Vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (auto& x : v)
        if (!x.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

/// [x, y], or one number for both.
inline bool readVec2(const nlohmann::json& v, Vec2& out) {
    if (v.is_number()) {
        out = {v.get<float>(), v.get<float>()};
        return true;
    }
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

inline bool readFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

} // namespace ly::jsonval
