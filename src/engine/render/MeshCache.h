#pragma once
/// Meshes on the GPU by name: the unit primitives and glTF models (data-relative paths),
/// each built once and kept while the renderer lives.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshData.h"

namespace ly {

struct GpuPart {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Color baseColor{1, 1, 1, 1};
};

struct GpuModel {
    std::vector<GpuPart> parts;
    Vec3 boundsCentre;       ///< model space
    float boundsRadius = 0;  ///< model space
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    /// The model of a primitive name or glTF path; nullptr (logged once by the caller) when it
    /// cannot be built, with the reason in error.
    const GpuModel* get(const std::string& name, std::string& error);
    /// A fresh model for geometry made each frame (line strips); replaces the previous data.
    static void upload(GpuPart& part, const MeshData& mesh, GLenum usage);
    static void release(GpuPart& part);

private:
    std::map<std::string, std::unique_ptr<GpuModel>> models_;
    std::map<std::string, std::string> failures_;
};

} // namespace ly
