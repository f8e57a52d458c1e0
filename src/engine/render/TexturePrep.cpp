#include "engine/render/TexturePrep.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/render/MaterialLoader.h"
#include "engine/render/TextureCache.h"
#include "platform/Asset.h"
#include "platform/Material.h"

namespace ly {

namespace {
// Every string in a document that names a material file (any field: renderers and behaviours
// alike keep them under materials/).
void materialPaths(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s.rfind("materials/", 0) == 0) out.push_back(s);
    } else if (j.is_structured()) {
        for (auto& v : j) materialPaths(v, out);
    }
}
} // namespace

void TexturePrep::run(const std::string& dataRoot, const nlohmann::json& doc, const Prefabs& prefabs) {
    std::vector<std::string> paths;
    materialPaths(doc, paths);
    for (auto& [path, prefab] : prefabs) materialPaths(prefab, paths);
    for (auto& p : paths)
        if (materialsSeen_.insert(p).second) makeFor(dataRoot, p);
}

// A material that cannot be read or a texture that cannot be made is left to the renderer,
// which reports it when it draws.
void TexturePrep::makeFor(const std::string& dataRoot, const std::string& materialPath) {
    std::string text, error;
    nlohmann::json j;
    Material m;
    if (!readDataFileUnder(dataRoot, materialPath, text) || !parseJson(text, j, error) ||
        !materialFromJson(j, m, error))
        return;
    std::string key = !m.pattern.empty()   ? TextureCache::patternKey(m.pattern)
                      : !m.texture.empty() ? TextureCache::fileKey(m.texture)
                                           : std::string();
    if (key.empty() || !known_.insert(key).second) return;
    Pixmap img;
    bool ok = !m.pattern.empty() ? makePattern(m.pattern, img)
                                 : readDataFileUnder(dataRoot, m.texture, text) &&
                                       TextureCache::decode(m.texture, text, img, error);
    if (ok) made_.emplace_back(key, std::move(img));
}

bool TexturePrep::handOverOne() {
    TextureCache* cache = cache_();
    if (!cache || made_.empty()) return false;
    cache->adopt(made_.back().first, made_.back().second);
    made_.pop_back();
    return true;
}

} // namespace ly
