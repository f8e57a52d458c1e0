#include "engine/render/RenderQuality.h"

#include <algorithm>

namespace ly {
namespace {

// Ordered like the engine's quality names: "Fastest", "Fast", "Good", "Beautiful".
const RenderQuality kPresets[] = {
    {"Fastest", 0, 0, 1, 0, 0.6f, 180, 2, 1},
    {"Fast", 1024, 45, 1, 0, 0.8f, 300, 4, 2},
    {"Good", 2048, 70, 4, 2, 1.0f, 600, 8, 4},
    {"Beautiful", 2048, 100, 9, 4, 1.0f, 1200, 8, 8},
};

} // namespace

int renderQualityCount() { return int(std::size(kPresets)); }

const RenderQuality& renderQuality(int level) {
    return kPresets[std::clamp(level, 0, renderQualityCount() - 1)];
}

} // namespace ly
