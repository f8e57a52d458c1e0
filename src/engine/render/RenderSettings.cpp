/*
 * Turns a scene's "render" JSON into a RenderSettings, starting from the defaults and overwriting
 * one field for each known key. Problems are collected as text and do not stop the reading, and
 * the values that depend on other keys are settled after the loop.
 */
#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/render/JsonValues.h"

namespace ly {

RenderSettings RenderSettings::fromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
    RenderSettings s;
    if (!j.is_object()) return s;
    // The key's presence is what counts, even if its value turns out to be bad.
    bool fogColorSet = j.contains("fogColor");
    for (auto& [key, v] : j.items()) {
        bool ok;
        if (key == "sunDirection") ok = jsonval::readVec3(v, s.sunDirection);
        else if (key == "sunColor") ok = jsonval::readColor(v, s.sunColor);
        else if (key == "sunIntensity") ok = jsonval::readFloat(v, s.sunIntensity);
        else if (key == "skyAmbient") ok = jsonval::readColor(v, s.skyAmbient);
        else if (key == "groundAmbient") ok = jsonval::readColor(v, s.groundAmbient);
        else if (key == "ambientIntensity") ok = jsonval::readFloat(v, s.ambientIntensity);
        else if (key == "skyZenith") ok = jsonval::readColor(v, s.skyZenith);
        else if (key == "skyHorizon") ok = jsonval::readColor(v, s.skyHorizon);
        else if (key == "skyGround") ok = jsonval::readColor(v, s.skyGround);
        else if (key == "fogColor") ok = jsonval::readColor(v, s.fogColor);
        else if (key == "fogStart") ok = jsonval::readFloat(v, s.fogStart);
        else if (key == "fogEnd") ok = jsonval::readFloat(v, s.fogEnd);
        else if (key == "fogMax") ok = jsonval::readFloat(v, s.fogMax);
        else if (key == "exposure") ok = jsonval::readFloat(v, s.exposure);
        else {
            if (problems) problems->push_back("render settings: unknown key \"" + key + "\"");
            // Skips the check below, as ok has not been set for an unknown key.
            continue;
        }
        if (!ok && problems) problems->push_back("render settings: bad value for \"" + key + "\": " + describeJson(v));
    }
    // Done after the loop, when skyHorizon has its final value whatever the order of the keys.
    if (!fogColorSet) s.fogColor = s.skyHorizon;
    // A vector shorter than 0.0001 (its square is below 1e-8) has no usable direction to
    // normalise, so the sun shines straight down.
    if (s.sunDirection.sqrLength() < 1e-8f) s.sunDirection = {0, -1, 0};
    return s;
}

} // namespace ly
