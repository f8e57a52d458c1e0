#pragma once
/// A picture for on-screen images: a PNG file under data/ (asset type "Sprite"), decoded to
/// RGBA8, rows bottom-up as the canvas is. The renderer uploads it on first use.
///   { "type": "Image", "sprite": "textures/ui/steering_wheel.png" }
#include <cstdint>
#include <vector>

namespace ly {

struct Sprite {
    static constexpr const char* kAssetType = "Sprite";
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; ///< width × height × 4 bytes, first row at the bottom
    uint32_t version = 1;      ///< bump after changing the pixels so the renderer re-uploads
};

} // namespace ly
