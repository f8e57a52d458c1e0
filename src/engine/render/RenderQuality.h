#pragma once
/// What each graphics-quality preset of the engine (Engine::qualityNames(), lowest first)
/// means to the renderer.
#include <string>

namespace ly {

struct RenderQuality {
    std::string name;
    int shadowMapSize = 0;     ///< texels a side; 0: no shadows
    float shadowDistance = 0;  ///< metres from the camera that shadows cover
    int shadowTaps = 1;        ///< filter taps a pixel (1, 4 or 9)
    int msaa = 0;              ///< samples; 0: none
    float renderScale = 1;     ///< 3D pass size relative to the output
    float drawDistance = 500;  ///< metres; farther objects are not drawn (fog hides the cut)
    int maxLights = 8;         ///< point and spot lights a frame (nearest first)
    float anisotropy = 1;      ///< texture filtering at low angles (1: plain trilinear)

    bool operator==(const RenderQuality&) const = default;
};

/// The preset of a quality level; levels outside the list clamp to its ends.
const RenderQuality& renderQuality(int level);
int renderQualityCount();

} // namespace ly
