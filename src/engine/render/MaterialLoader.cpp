/*
 * Turns a JSON material file into a shared Material. The text is read, parsed and then applied key
 * by key to a fresh object, and the first failure at any stage ends the load with a reason in
 * error.
 */
#include "engine/render/MaterialLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/render/JsonValues.h"

#include "platform/Asset.h"
#include "platform/Material.h"

namespace ly {

bool materialFromJson(const nlohmann::json& j, Material& m, std::string& error) {
    if (!j.is_object()) {
        error = "a material is a JSON object";
        return false;
    }
    // Keys are written straight into m, so a failure leaves the earlier ones applied; the loader
    // below drops the whole object in that case.
    for (auto& [key, v] : j.items()) {
        bool ok = true;
        // An absent key keeps the value m already had.
        if (key == "color") ok = jsonval::readColor(v, m.color);
        else if (key == "emission") ok = jsonval::readColor(v, m.emission);
        else if (key == "texture") ok = v.is_string() && (m.texture = v.get<std::string>(), true);
        else if (key == "pattern") ok = v.is_string() && (m.pattern = v.get<std::string>(), true);
        else if (key == "textureScale") ok = jsonval::readVec2(v, m.textureScale);
        else if (key == "worldUV") ok = v.is_boolean() && (m.worldUV = v.get<bool>(), true);
        else if (key == "smoothness") ok = jsonval::readFloat(v, m.smoothness);
        else if (key == "metallic") ok = jsonval::readFloat(v, m.metallic);
        else if (key == "keywords") {
            // A lone string is iterated as one element, so it still gets enabled, but ok is
            // already false and the material is rejected.
            ok = v.is_array();
            for (auto& k : v)
                if (k.is_string()) m.enableKeyword(k.get<std::string>());
                else ok = false;
        } else if (key == "comment") {
        } else {
            error = "unknown material key \"" + key + "\"";
            return false;
        }
        if (!ok) {
            error = "bad value for material key \"" + key + "\"";
            return false;
        }
    }
    return true;
}

std::shared_ptr<void> loadMaterialAsset(const std::string& path, std::string& error) {
    std::string text;
    if (!readDataFile(path, text)) {
        error = "cannot read material " + path;
        return nullptr;
    }
    nlohmann::json j;
    if (!parseJson(text, j, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->path = path;
    if (!materialFromJson(j, *m, error)) {
        // The inner message names only the key, so the path is put in front.
        error = path + ": " + error;
        return nullptr;
    }
    return m;
}

} // namespace ly
