#pragma once
/// The textures a coming scene draws with, made on the loading worker: every material file its
/// scene and prefab files name ("materials/…"), and from those the procedural patterns and
/// image files the renderer has not made yet. They are then uploaded one a frame.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ScenePrep.h"
#include "engine/render/Patterns.h"

namespace ly {

class TextureCache;

class TexturePrep : public ScenePrep {
public:
    /// known: the texture keys made (or refused) already; cache: where the hand-over puts the
    /// rest, asked for then (the renderer may be gone or new by then).
    TexturePrep(std::set<std::string> known, std::function<TextureCache*()> cache)
        : known_(std::move(known)), cache_(std::move(cache)) {}
    void run(const std::string& dataRoot, const nlohmann::json& doc, const Prefabs& prefabs) override;
    bool handOverOne() override;
    /// What run made, by texture key (tests).
    const std::vector<std::pair<std::string, Pixmap>>& made() const { return made_; }

private:
    void makeFor(const std::string& dataRoot, const std::string& materialPath);

    std::set<std::string> known_;
    std::function<TextureCache*()> cache_;
    std::set<std::string> materialsSeen_;
    std::vector<std::pair<std::string, Pixmap>> made_;
};

} // namespace ly
