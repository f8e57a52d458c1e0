#pragma once
/// A surface look shared by every renderer that names it: base colour, optional texture and an
/// emission colour that shows only while the keyword "_EMISSION" is enabled. Materials are
/// assets (type "Material"): the file data/materials/NAME.json is loaded once and the one
/// instance is shared, so switching a keyword lights or darkens every user at once.
///
///   data/materials/lamp.json:
///   {
///     "color": [0.9, 0.9, 0.85, 1],        base colour (RGBA 0..1; alpha < 1 blends)
///     "texture": "textures/plate.png",     optional PNG, multiplied by the colour
///     "pattern": "asphalt",                optional procedural texture instead of a file:
///                                          asphalt, concrete, grass, dirt, gravel, brick,
///                                          wood, checker, stripes
///     "textureScale": [4, 4],              world metres per repeat (worldUV) or repeats
///                                          per face
///     "worldUV": true,                     map the texture by world X/Z (ground, roads)
///     "emission": [1, 0.95, 0.7],          added light while "_EMISSION" is enabled
///     "keywords": ["_EMISSION"],           keywords enabled when loaded
///     "smoothness": 0.3,                   0 matte .. 1 mirror-like highlight
///     "metallic": 0                        0 dielectric .. 1 metal (tints the highlight)
///   }
///
/// A component names one with an asset field:
///   Asset<Material> materialTruck;   LY_TYPE(r, X) LY_FIELD(materialTruck)
/// and in scene data: "materialTruck": "materials/lamp.json".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace ly {

class Material {
public:
    static constexpr const char* kAssetType = "Material";

    std::string path;              ///< data-relative file it came from
    Color color{1, 1, 1, 1};       ///< base colour
    std::string texture;           ///< data-relative PNG; empty: none
    std::string pattern;           ///< procedural texture name; empty: none
    Vec2 textureScale{1, 1};       ///< metres per repeat with worldUV, else repeats per face
    bool worldUV = false;          ///< texture follows world X/Z instead of the mesh
    Color emission{0, 0, 0, 1};    ///< added while "_EMISSION" is enabled
    float smoothness = 0.3f;       ///< 0..1
    float metallic = 0;            ///< 0..1

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& keywords() const { return keywords_; }
    /// Emission in effect now: the emission colour while "_EMISSION" is on, else black.
    Color activeEmission() const;
    /// Increases with every change made through the methods above.
    uint32_t version() const { return version_; }
    void touch() { ++version_; }

private:
    std::vector<std::string> keywords_;
    uint32_t version_ = 0;
};

} // namespace ly
