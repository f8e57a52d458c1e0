#pragma once
/// A static triangle mesh (ground, ramps, buildings). It cannot be part of a dynamic body: on a
/// node under a body it is ignored with a load error. Triangles are index triples into vertices.
///   { "type": "MeshCollider",
///     "vertices": [[-50,0,-50], [50,0,-50], [50,0,50], [-50,0,50]],
///     "triangles": [0, 2, 1, 0, 3, 2] }
#include <vector>

#include "platform/Collider.h"

namespace ly {

class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices; ///< m, in the node's frame (scaled by the node)
    std::vector<int> triangles; ///< three vertex indices per triangle

    static void registerType(TypeRegistry& r);
    float volume() const override { return 0; }
};

} // namespace ly
