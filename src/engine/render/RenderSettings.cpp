#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

namespace ly {
namespace {

bool readVec3(const nlohmann::json& v, Vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (auto& x : v)
        if (!x.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

bool readColor(const nlohmann::json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (auto& x : v)
        if (!x.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 1};
    return true;
}

bool readFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

} // namespace

RenderSettings RenderSettings::fromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
    RenderSettings s;
    if (!j.is_object()) return s;
    bool fogColorSet = j.contains("fogColor");
    for (auto& [key, v] : j.items()) {
        bool ok;
        if (key == "sunDirection") ok = readVec3(v, s.sunDirection);
        else if (key == "sunColor") ok = readColor(v, s.sunColor);
        else if (key == "sunIntensity") ok = readFloat(v, s.sunIntensity);
        else if (key == "skyAmbient") ok = readColor(v, s.skyAmbient);
        else if (key == "groundAmbient") ok = readColor(v, s.groundAmbient);
        else if (key == "ambientIntensity") ok = readFloat(v, s.ambientIntensity);
        else if (key == "skyZenith") ok = readColor(v, s.skyZenith);
        else if (key == "skyHorizon") ok = readColor(v, s.skyHorizon);
        else if (key == "skyGround") ok = readColor(v, s.skyGround);
        else if (key == "fogColor") ok = readColor(v, s.fogColor);
        else if (key == "fogStart") ok = readFloat(v, s.fogStart);
        else if (key == "fogEnd") ok = readFloat(v, s.fogEnd);
        else if (key == "fogMax") ok = readFloat(v, s.fogMax);
        else if (key == "exposure") ok = readFloat(v, s.exposure);
        else {
            if (problems) problems->push_back("render settings: unknown key \"" + key + "\"");
            continue;
        }
        if (!ok && problems) problems->push_back("render settings: bad value for \"" + key + "\"");
    }
    if (!fogColorSet) s.fogColor = s.skyHorizon;
    if (s.sunDirection.sqrLength() < 1e-8f) s.sunDirection = {0, -1, 0};
    return s;
}

} // namespace ly
