#pragma once
/// Reads a glTF 2.0 model (.gltf with its buffers, or .glb) into mesh parts in the game's
/// model space: node transforms are baked in and the model's right-handed frame is mirrored
/// into the game's left-handed one, so a model's front (+Z) stays the node's forward.
#include <string>
#include <vector>

#include "engine/render/MeshData.h"

namespace ly {

/// file: a path inside the data folder; its buffers must lie inside it too. False with a
/// reason in error (every index and byte range is checked before it is read).
bool loadGltf(const std::string& file, std::vector<MeshData>& parts, std::string& error);

} // namespace ly
