#include "engine/render/GltfLoader.h"

#if __has_include(<tiny_gltf.h>)
#include <tiny_gltf.h>

#include <array>
#include <cstring>

namespace ly {
namespace {

using Mat = std::array<double, 16>; // column-major, as glTF stores it

Mat identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Mat mul(const Mat& a, const Mat& b) {
    Mat r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[size_t(k * 4 + row)] * b[size_t(c * 4 + k)];
            r[size_t(c * 4 + row)] = s;
        }
    return r;
}

Mat localMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Mat m;
        for (size_t i = 0; i < 16; ++i) m[i] = n.matrix[i];
        return m;
    }
    double t[3] = {0, 0, 0}, s[3] = {1, 1, 1}, q[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < n.translation.size() && i < 3; ++i) t[i] = n.translation[i];
    for (size_t i = 0; i < n.scale.size() && i < 3; ++i) s[i] = n.scale[i];
    for (size_t i = 0; i < n.rotation.size() && i < 4; ++i) q[i] = n.rotation[i];
    double x = q[0], y = q[1], z = q[2], w = q[3];
    Mat r = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
             2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
             2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
             t[0], t[1], t[2], 1};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r[size_t(c * 4 + row)] *= s[c];
    return r;
}

// Reads float vectors of an accessor (tightly packed or strided).
std::vector<float> readFloats(const tinygltf::Model& model, int accessorIndex, int comps) {
    std::vector<float> out;
    if (accessorIndex < 0) return out;
    const auto& acc = model.accessors[size_t(accessorIndex)];
    if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || acc.bufferView < 0) return out;
    const auto& view = model.bufferViews[size_t(acc.bufferView)];
    const auto& buf = model.buffers[size_t(view.buffer)];
    size_t stride = view.byteStride ? view.byteStride : sizeof(float) * size_t(comps);
    size_t start = view.byteOffset + acc.byteOffset;
    if (start + stride * (acc.count ? acc.count - 1 : 0) + sizeof(float) * size_t(comps) > buf.data.size())
        return out;
    out.resize(acc.count * size_t(comps));
    for (size_t i = 0; i < acc.count; ++i)
        std::memcpy(&out[i * size_t(comps)], &buf.data[start + i * stride], sizeof(float) * size_t(comps));
    return out;
}

std::vector<uint32_t> readIndices(const tinygltf::Model& model, int accessorIndex, size_t vertexCount) {
    std::vector<uint32_t> out;
    if (accessorIndex < 0) {
        for (size_t i = 0; i < vertexCount; ++i) out.push_back(uint32_t(i));
        return out;
    }
    const auto& acc = model.accessors[size_t(accessorIndex)];
    const auto& view = model.bufferViews[size_t(acc.bufferView)];
    const auto& buf = model.buffers[size_t(view.buffer)];
    size_t size = acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                  : acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                                                                                 : 4;
    size_t stride = view.byteStride ? view.byteStride : size;
    size_t start = view.byteOffset + acc.byteOffset;
    if (acc.count && start + stride * (acc.count - 1) + size > buf.data.size()) return out;
    for (size_t i = 0; i < acc.count; ++i) {
        const unsigned char* p = &buf.data[start + i * stride];
        uint32_t v = size == 1 ? p[0] : size == 2 ? uint32_t(p[0] | (p[1] << 8)) : uint32_t(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24));
        if (v >= vertexCount) return {};
        out.push_back(v);
    }
    return out;
}

void addPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const Mat& m,
                  std::vector<MeshData>& parts) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return;
    auto posIt = prim.attributes.find("POSITION");
    if (posIt == prim.attributes.end()) return;
    std::vector<float> pos = readFloats(model, posIt->second, 3);
    auto nIt = prim.attributes.find("NORMAL");
    std::vector<float> nor = nIt != prim.attributes.end() ? readFloats(model, nIt->second, 3) : std::vector<float>{};
    auto uvIt = prim.attributes.find("TEXCOORD_0");
    std::vector<float> uv = uvIt != prim.attributes.end() ? readFloats(model, uvIt->second, 2) : std::vector<float>{};
    size_t count = pos.size() / 3;
    std::vector<uint32_t> idx = readIndices(model, prim.indices, count);
    if (count == 0 || idx.size() < 3) return;

    MeshData part;
    if (prim.material >= 0) {
        const auto& f = model.materials[size_t(prim.material)].pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) part.baseColor = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
    }
    // The game's frame is the model's with X mirrored; normals use the inverse transpose.
    auto point = [&](size_t i) {
        double x = pos[i * 3], y = pos[i * 3 + 1], z = pos[i * 3 + 2];
        return Vec3{-float(m[0] * x + m[4] * y + m[8] * z + m[12]), float(m[1] * x + m[5] * y + m[9] * z + m[13]),
                    float(m[2] * x + m[6] * y + m[10] * z + m[14])};
    };
    auto normal = [&](size_t i) {
        if (nor.size() < (i + 1) * 3) return Vec3{0, 1, 0};
        double x = nor[i * 3], y = nor[i * 3 + 1], z = nor[i * 3 + 2];
        // Good enough for rotations and uniform scale, which is what models use.
        Vec3 n{-float(m[0] * x + m[4] * y + m[8] * z), float(m[1] * x + m[5] * y + m[9] * z),
               float(m[2] * x + m[6] * y + m[10] * z)};
        return n.normalized();
    };
    for (size_t i = 0; i < count; ++i)
        part.addVertex(point(i), normal(i), uv.size() >= (i + 1) * 2 ? Vec2{uv[i * 2], uv[i * 2 + 1]} : Vec2{});
    // Mirroring turns the winding over: swap two corners to keep the outward side outward.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) part.addTriangle(idx[t], idx[t + 2], idx[t + 1]);
    if (nor.empty()) {
        for (auto& v : part.vertices) v.normal = {};
        for (size_t t = 0; t < part.indices.size(); t += 3) {
            auto& a = part.vertices[part.indices[t]];
            auto& b = part.vertices[part.indices[t + 1]];
            auto& c = part.vertices[part.indices[t + 2]];
            Vec3 n = cross(b.position - a.position, c.position - a.position);
            a.normal += n;
            b.normal += n;
            c.normal += n;
        }
        for (auto& v : part.vertices) v.normal = v.normal.normalized();
    }
    parts.push_back(std::move(part));
}

void visit(const tinygltf::Model& model, int nodeIndex, const Mat& parent, std::vector<MeshData>& parts, int depth) {
    if (nodeIndex < 0 || size_t(nodeIndex) >= model.nodes.size() || depth > 64) return;
    const auto& n = model.nodes[size_t(nodeIndex)];
    Mat m = mul(parent, localMatrix(n));
    if (n.mesh >= 0 && size_t(n.mesh) < model.meshes.size())
        for (const auto& prim : model.meshes[size_t(n.mesh)].primitives) addPrimitive(model, prim, m, parts);
    for (int c : n.children) visit(model, c, m, parts, depth + 1);
}

} // namespace

bool loadGltf(const std::string& file, std::vector<MeshData>& parts, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string warn;
    bool binary = file.size() > 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
    bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warn, file)
                     : loader.LoadASCIIFromFile(&model, &error, &warn, file);
    if (!ok) {
        if (error.empty()) error = "cannot read " + file;
        return false;
    }
    int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (model.scenes.empty()) {
        for (size_t i = 0; i < model.nodes.size(); ++i) visit(model, int(i), identity(), parts, 0);
    } else {
        for (int n : model.scenes[size_t(sceneIndex)].nodes) visit(model, n, identity(), parts, 0);
    }
    if (parts.empty()) {
        error = file + ": no triangle meshes";
        return false;
    }
    return true;
}

} // namespace ly

#else

namespace ly {
bool loadGltf(const std::string& file, std::vector<MeshData>&, std::string& error) {
    error = "glTF support is not built in (" + file + ")";
    return false;
}
} // namespace ly

#endif
