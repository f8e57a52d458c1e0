#pragma once
/// A visible mesh on its node: a unit primitive scaled by the node's scale, or a glTF 2.0 model.
///
/// Primitives (all centred on the node, Y up, +Z forward):
///   "box"       1 × 1 × 1 m
///   "cylinder"  1 m across, 1 m tall along Y
///   "sphere"    1 m across
///   "capsule"   1 m across, 2 m tall along Y (hemispherical ends included)
///   "plane"     1 × 1 m in X/Z, facing +Y (one-sided)
///   "wedge"     the 1 m box cut along a diagonal: full height at −Z, sloping to nothing at +Z
/// Anything else is a data-relative glTF path ("models/cab.gltf" or ".glb"); with no material
/// the model's own base colours show.
///
///   { "type": "MeshRenderer", "mesh": "cylinder", "material": "materials/tyre_black.json",
///     "castShadows": true }
#include <string>

#include "platform/Renderer.h"

namespace ly {

class MeshRenderer : public Renderer {
public:
    std::string mesh = "box"; ///< primitive name or glTF path

    static void registerType(TypeRegistry& r);
};

} // namespace ly
