#include "engine/render/MaterialLoader.h"

#include <nlohmann/json.hpp>

#include "platform/Asset.h"
#include "platform/Material.h"

namespace ly {
namespace {

bool readColor(const nlohmann::json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (auto& x : v)
        if (!x.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
           v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
}

bool readVec2(const nlohmann::json& v, Vec2& out) {
    if (v.is_number()) {
        out = {v.get<float>(), v.get<float>()};
        return true;
    }
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

} // namespace

bool materialFromJson(const nlohmann::json& j, Material& m, std::string& error) {
    if (!j.is_object()) {
        error = "a material is a JSON object";
        return false;
    }
    for (auto& [key, v] : j.items()) {
        bool ok = true;
        if (key == "color") ok = readColor(v, m.color);
        else if (key == "emission") ok = readColor(v, m.emission);
        else if (key == "texture") ok = v.is_string() && (m.texture = v.get<std::string>(), true);
        else if (key == "pattern") ok = v.is_string() && (m.pattern = v.get<std::string>(), true);
        else if (key == "textureScale") ok = readVec2(v, m.textureScale);
        else if (key == "worldUV") ok = v.is_boolean() && (m.worldUV = v.get<bool>(), true);
        else if (key == "smoothness") ok = v.is_number() && (m.smoothness = v.get<float>(), true);
        else if (key == "metallic") ok = v.is_number() && (m.metallic = v.get<float>(), true);
        else if (key == "keywords") {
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
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = path + ": not valid JSON";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->path = path;
    if (!materialFromJson(j, *m, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return m;
}

} // namespace ly
