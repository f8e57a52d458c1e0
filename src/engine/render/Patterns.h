#pragma once
/// Procedural, seamlessly tiling textures (ground, walls, crates), made on the CPU once.
/// Each is a detail texture around mid-grey-to-white that the material's colour tints.
#include <cstdint>
#include <string>
#include <vector>

namespace ly {

struct Pixmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; ///< rows top to bottom
};

/// Names: asphalt, concrete, grass, dirt, gravel, brick, wood, checker, stripes. False for others.
bool makePattern(const std::string& name, Pixmap& out);

} // namespace ly
