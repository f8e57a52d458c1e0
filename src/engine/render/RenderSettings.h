#pragma once
/// The look of a scene, from its file's "settings": { "render": { ... } }. Every key is
/// optional; colours are [r, g, b] (0..1, as seen on screen), directions need not be unit.
///
///   "render": {
///     "sunDirection": [-0.45, -1, 0.35],  where the sunlight travels (down and across)
///     "sunColor": [1, 0.96, 0.88],        "sunIntensity": 1.15,
///     "skyAmbient": [0.55, 0.62, 0.72],   light from above (sky)
///     "groundAmbient": [0.32, 0.30, 0.27],light from below (bounced off the ground)
///     "ambientIntensity": 0.75,
///     "skyZenith": [0.28, 0.47, 0.78],    sky colour overhead
///     "skyHorizon": [0.74, 0.83, 0.92],   sky colour at the horizon
///     "skyGround": [0.46, 0.47, 0.46],    below the horizon (beyond the world's edge)
///     "fogColor": [0.74, 0.83, 0.92],     defaults to skyHorizon
///     "fogStart": 60, "fogEnd": 500,      metres; fog never ends beyond the draw distance
///     "fogMax": 1,                        strongest fog (0 disables it)
///     "exposure": 1
///   }
///
/// A directional Light component in the scene replaces the sun's direction, colour and
/// intensity while it is enabled.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace ly {

struct RenderSettings {
    Vec3 sunDirection{-0.45f, -1.0f, 0.35f};
    Color sunColor{1, 0.96f, 0.88f, 1};
    float sunIntensity = 1.15f;
    Color skyAmbient{0.55f, 0.62f, 0.72f, 1};
    Color groundAmbient{0.32f, 0.30f, 0.27f, 1};
    float ambientIntensity = 0.75f;
    Color skyZenith{0.28f, 0.47f, 0.78f, 1};
    Color skyHorizon{0.74f, 0.83f, 0.92f, 1};
    Color skyGround{0.46f, 0.47f, 0.46f, 1};
    Color fogColor{0.74f, 0.83f, 0.92f, 1};
    float fogStart = 60, fogEnd = 500, fogMax = 1;
    float exposure = 1;

    /// Reads the "render" object of a scene's settings; unknown or malformed keys are
    /// reported in problems (and keep their defaults).
    static RenderSettings fromJson(const nlohmann::json& render, std::vector<std::string>* problems = nullptr);
};

} // namespace ly
