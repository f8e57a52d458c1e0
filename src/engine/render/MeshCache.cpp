/*
 * Builds each named mesh once and keeps it on the GPU. A lookup tries the stored models, then the
 * remembered failures, then a primitive, and last a glTF file; the resulting parts are measured
 * for bounds and uploaded. Creating, uploading and releasing all need the GL context current,
 * destruction included.
 */
#include "engine/render/MeshCache.h"

#include <cstddef>

#include "engine/render/GltfLoader.h"
#include "platform/Asset.h"

namespace ly {
namespace {

// Model paths follow the rule of every data file: relative, never climbing out of data/.
bool insideData(const std::string& p) {
    if (p.empty() || p[0] == '/') return false;
    size_t start = 0;
    // Compares whole segments: "a/../b" is refused at its second segment, while "a..b" passes.
    // With a trailing slash the last segment is empty and harmless.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        if (p.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

} // namespace

MeshCache::~MeshCache() {
    for (auto& [name, model] : models_)
        for (auto& p : model->parts) release(p);
}

void MeshCache::upload(GpuPart& part, const MeshData& mesh, GLenum usage) {
    // A zero vao marks a part not yet created. The attribute layout and index buffer binding are
    // stored in the vertex array, so they are set up once.
    if (!part.vao) {
        glGenVertexArrays(1, &part.vao);
        glGenBuffers(1, &part.vbo);
        glGenBuffers(1, &part.ibo);
        glBindVertexArray(part.vao);
        glBindBuffer(GL_ARRAY_BUFFER, part.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    } else {
        glBindVertexArray(part.vao);
        // The array buffer binding is not vertex array state, so it must be bound again before
        // glBufferData.
        glBindBuffer(GL_ARRAY_BUFFER, part.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.ibo);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(), usage);
    // Unbinding keeps later index buffer binds from altering this part's vertex array.
    glBindVertexArray(0);
    part.indexCount = GLsizei(mesh.indices.size());
    part.baseColor = mesh.baseColor;
}

void MeshCache::release(GpuPart& part) {
    if (part.vao) glDeleteVertexArrays(1, &part.vao);
    if (part.vbo) glDeleteBuffers(1, &part.vbo);
    if (part.ibo) glDeleteBuffers(1, &part.ibo);
    // Zeroed handles make a second release harmless and let upload create the part anew.
    part = {};
}

const GpuModel* MeshCache::get(const std::string& name, std::string& error) {
    if (auto it = models_.find(name); it != models_.end()) return it->second.get();
    // A failed name is not tried again; the caller gets the same reason each time.
    if (auto it = failures_.find(name); it != failures_.end()) {
        error = it->second;
        return nullptr;
    }
    std::vector<MeshData> parts;
    MeshData prim;
    if (buildPrimitive(name, prim)) {
        parts.push_back(std::move(prim));
    } else if (!insideData(name)) {
        error = failures_[name] = "a model path stays inside the game data: \"" + name + "\"";
        return nullptr;
    } else if (!loadGltf(name, parts, error)) {
        if (error.empty()) error = "unknown mesh \"" + name + "\"";
        failures_[name] = error;
        return nullptr;
    }
    auto model = std::make_unique<GpuModel>();
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (auto& p : parts)
        for (auto& v : p.vertices)
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], v.position[i]);
                hi[i] = std::max(hi[i], v.position[i]);
            }
    model->boundsCentre = (lo + hi) * 0.5f;
    // Half the diagonal of the bounding box: a unit box gives about 0.866, enough to reach its
    // corners.
    model->boundsRadius = (hi - lo).length() * 0.5f;
    for (auto& p : parts) {
        GpuPart gp;
        upload(gp, p, GL_STATIC_DRAW);
        model->parts.push_back(gp);
    }
    // Entries are not erased before destruction and each model has its own allocation, so the
    // pointer survives later insertions.
    return (models_[name] = std::move(model)).get();
}

} // namespace ly
