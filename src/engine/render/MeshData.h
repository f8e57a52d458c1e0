#pragma once
/// Triangle meshes on the CPU side, in the game's own (left-handed, Y up) model space.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace ly {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// One drawable part: triangles whose outward side is the one cross(b - a, c - a) points to.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    Color baseColor{1, 1, 1, 1}; ///< the model's own colour (used when a renderer has no material)
    void addTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    uint32_t addVertex(Vec3 p, Vec3 n, Vec2 uv) {
        vertices.push_back({p, n, uv});
        return uint32_t(vertices.size() - 1);
    }
};

/// A unit primitive by name ("box", "cylinder", "sphere", "capsule", "plane", "wedge");
/// false for any other name.
bool buildPrimitive(const std::string& name, MeshData& out);
bool isPrimitiveName(const std::string& name);

} // namespace ly
