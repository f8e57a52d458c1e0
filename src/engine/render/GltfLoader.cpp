/*
 * Loads the triangle meshes of a glTF or GLB model from the data folder, with the node transforms
 * baked in. loadGltf reads the file, checks its nesting depth, lets tinygltf parse it with file
 * callbacks that refuse paths outside the folder, then has checkIndices test indices and byte
 * ranges. Only then does visit walk the node tree, multiplying matrices on the way down, while
 * addPrimitive turns triangle primitives into parts in the game's mirrored frame. The reading
 * helpers index the model directly and rely on that check having run. Without tinygltf a stub
 * reports the missing support.
 */
#include "engine/render/GltfLoader.h"

#if __has_include(<tiny_gltf.h>)
#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "engine/core/JsonText.h"
#include "platform/Asset.h"

namespace ly {
namespace {

using Mat = std::array<double, 16>; // column-major, as glTF stores it

Mat identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Element (row, c) sits at c * 4 + row. The product applies b first and then a, so parents go on
// the left.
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
    // A full matrix takes the place of translation, rotation and scale; where one of these is
    // missing, the identity values set below stay.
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
    // Each line of numbers here is one column. A quarter turn about Z, q = (0, 0, 0.707, 0.707),
    // gives the first column (0, 1, 0): X turns to Y.
    Mat r = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
             2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
             2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
             t[0], t[1], t[2], 1};
    // Scaling the columns puts the scale before the rotation, so it acts along the node's own
    // axes.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r[size_t(c * 4 + row)] *= s[c];
    return r;
}

// Reads float vectors of an accessor (tightly packed or strided).
std::vector<float> readFloats(const tinygltf::Model& model, int accessorIndex, int comps) {
    std::vector<float> out;
    if (accessorIndex < 0) return out;
    const auto& acc = model.accessors[size_t(accessorIndex)];
    // Empty stands for unusable data: addPrimitive then skips the primitive for positions and
    // falls back for normals and texture coordinates.
    if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || acc.bufferView < 0) return out;
    const auto& view = model.bufferViews[size_t(acc.bufferView)];
    const auto& buf = model.buffers[size_t(view.buffer)];
    size_t stride = view.byteStride ? view.byteStride : sizeof(float) * size_t(comps);
    size_t start = view.byteOffset + acc.byteOffset;
    // The last element needs its own bytes only, not a whole stride: 3 vectors of 12 bytes at
    // stride 32 end 76 bytes after the start. The length comes from comps, which may differ from
    // the type the accessor declares.
    if (start + stride * (acc.count ? acc.count - 1 : 0) + sizeof(float) * size_t(comps) > buf.data.size())
        return out;
    out.resize(acc.count * size_t(comps));
    for (size_t i = 0; i < acc.count; ++i)
        std::memcpy(&out[i * size_t(comps)], &buf.data[start + i * stride], sizeof(float) * size_t(comps));
    return out;
}

std::vector<uint32_t> readIndices(const tinygltf::Model& model, int accessorIndex, size_t vertexCount) {
    std::vector<uint32_t> out;
    // Without an index accessor the vertices are taken in order, three to a triangle.
    if (accessorIndex < 0) {
        for (size_t i = 0; i < vertexCount; ++i) out.push_back(uint32_t(i));
        return out;
    }
    const auto& acc = model.accessors[size_t(accessorIndex)];
    if (acc.bufferView < 0) return out;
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
        // glTF stores integers little-endian, so the bytes are put together by hand whatever the
        // host's order: 0x34, 0x12 gives 0x1234.
        uint32_t v = size == 1 ? p[0] : size == 2 ? uint32_t(p[0] | (p[1] << 8)) : uint32_t(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24));
        // One index beyond the vertices empties the list, and addPrimitive then drops the whole
        // primitive rather than part of it.
        if (v >= vertexCount) return {};
        out.push_back(v);
    }
    return out;
}

void addPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const Mat& m,
                  std::vector<MeshData>& parts) {
    // In tinygltf -1 means no mode was set, which glTF takes as triangles; strips, fans, lines and
    // points are left out.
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
    // Below three indices there is no triangle. Leftovers are dropped later: of 7 indices the
    // triangle loop uses 6.
    if (count == 0 || idx.size() < 3) return;

    MeshData part;
    if (prim.material >= 0) {
        const auto& f = model.materials[size_t(prim.material)].pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) part.baseColor = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
    }
    // The game's frame is the model's with X mirrored; normals use the inverse transpose.
    auto point = [&](size_t i) {
        // With the node moved by (5, 0, 0), the vertex (1, 2, 3) becomes (6, 2, 3) in the model
        // and (-6, 2, 3) in the game.
        double x = pos[i * 3], y = pos[i * 3 + 1], z = pos[i * 3 + 2];
        return Vec3{-float(m[0] * x + m[4] * y + m[8] * z + m[12]), float(m[1] * x + m[5] * y + m[9] * z + m[13]),
                    float(m[2] * x + m[6] * y + m[10] * z + m[14])};
    };
    auto normal = [&](size_t i) {
        // A vertex without a normal points up; when the model gives none at all, the block further
        // down replaces these.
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
            // The length of the cross product is twice the triangle's area, so large faces weigh
            // more in a shared vertex's normal. Positions are mirrored and corners swapped
            // already, so it points outward.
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
    // The root is depth 0, so at most 65 levels are visited. The limit also ends a chain of
    // children that leads back to itself.
    if (nodeIndex < 0 || size_t(nodeIndex) >= model.nodes.size() || depth > 64) return;
    const auto& n = model.nodes[size_t(nodeIndex)];
    Mat m = mul(parent, localMatrix(n));
    // A mesh used by several nodes is added once for each, as a part carries its vertices already
    // placed.
    if (n.mesh >= 0 && size_t(n.mesh) < model.meshes.size())
        for (const auto& prim : model.meshes[size_t(n.mesh)].primitives) addPrimitive(model, prim, m, parts);
    for (int c : n.children) visit(model, c, m, parts, depth + 1);
}


// --- Reading from the data folder only ------------------------------------------------------

// The JSON chunk of a .glb (12-byte header, then chunk length, type "JSON", data).
std::string_view glbJson(const std::string& b) {
    if (b.size() < 20) return {};
    uint32_t len;
    std::memcpy(&len, b.data() + 12, 4);
    // substr cuts a length that runs past the end. The view points into b, which must outlive it.
    return std::string_view(b).substr(20, len);
}

bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    return true;
}

// Buffer files arrive as "folder/uri"; they must stay inside the data folder like every path.
std::string insideData(const std::string& path) {
    // Normalising first resolves inner steps: "cars/../a.bin" becomes "a.bin" and passes,
    // "cars/../../a.bin" becomes "../a.bin" and is refused. An empty result means refused.
    std::string p = std::filesystem::path(path).lexically_normal().generic_string();
    if (p.empty() || p[0] == '/' || p == ".." || p.rfind("../", 0) == 0) return "";
    return p;
}
// A path outside the data folder "exists" so that reading it says why it is refused.
bool dataFileExists(const std::string& path, void*) {
    std::string p = insideData(path), ignored;
    return p.empty() || readDataFile(p, ignored);
}
std::string keepPath(const std::string& path, void*) { return path; }
bool readBuffer(std::vector<unsigned char>* out, std::string* err, const std::string& path, void*) {
    std::string p = insideData(path), bytes;
    if (p.empty()) {
        if (err) *err += "buffer \"" + path + "\" is outside the data folder\n";
        return false;
    }
    if (!readDataFile(p, bytes)) { // missing, or beyond the size of any data file
        if (err) *err += "cannot read buffer \"" + path + "\"\n";
        return false;
    }
    out->assign(bytes.begin(), bytes.end());
    return true;
}
bool refuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// --- Every index and byte range checked before anything is read -----------------------------

bool validIndex(int i, size_t n, bool optional) { return (optional && i == -1) || (i >= 0 && size_t(i) < n); }

size_t componentBytes(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

std::string checkAccessor(const tinygltf::Model& m, size_t i) {
    const auto& a = m.accessors[i];
    std::string name = "accessor " + std::to_string(i);
    // An accessor without a view is allowed only when it is empty, so one with sparse data alone
    // is refused.
    if (a.bufferView == -1) return a.count == 0 ? "" : name + " has no buffer view";
    if (!validIndex(a.bufferView, m.bufferViews.size(), false)) return name + ": no buffer view " + std::to_string(a.bufferView);
    const auto& v = m.bufferViews[size_t(a.bufferView)];
    // GetNumComponentsInType gives -1 for an unknown type; raised to 0 it makes elem 0, which the
    // next line reports.
    size_t elem = componentBytes(a.componentType) * size_t(std::max(0, tinygltf::GetNumComponentsInType(uint32_t(a.type))));
    if (elem == 0) return name + ": unknown component or element type";
    if (a.count == 0) return "";
    uint64_t stride = v.byteStride ? v.byteStride : elem;
    // One past the last byte used: offset 12, stride 32 and 3 elements of 12 bytes give 12 + 64 +
    // 12 = 88.
    uint64_t last = uint64_t(a.byteOffset) + stride * uint64_t(a.count - 1) + elem;
    // The count is compared by itself too, since a huge one could wrap the product above.
    if (a.count > v.byteLength || last > v.byteLength) return name + " reads past its buffer view";
    return "";
}

std::string checkIndices(const tinygltf::Model& m) {
    // Views are held to their buffers first and accessors then to their views, so both together
    // keep an accessor's range inside the buffer.
    for (size_t i = 0; i < m.bufferViews.size(); ++i) {
        const auto& v = m.bufferViews[i];
        if (!validIndex(v.buffer, m.buffers.size(), false)) return "buffer view " + std::to_string(i) + ": no buffer " + std::to_string(v.buffer);
        if (uint64_t(v.byteOffset) + v.byteLength > m.buffers[size_t(v.buffer)].data.size())
            return "buffer view " + std::to_string(i) + " reaches past its buffer";
    }
    for (size_t i = 0; i < m.accessors.size(); ++i)
        if (std::string e = checkAccessor(m, i); !e.empty()) return e;
    if (!m.scenes.empty() && !validIndex(m.defaultScene, m.scenes.size(), true))
        return "no scene " + std::to_string(m.defaultScene);
    for (auto& s : m.scenes)
        for (int n : s.nodes)
            if (!validIndex(n, m.nodes.size(), false)) return "a scene names no node " + std::to_string(n);
    for (auto& n : m.nodes) {
        // In tinygltf -1 says none: a node may lack a mesh, and a primitive a material or indices.
        if (!validIndex(n.mesh, m.meshes.size(), true)) return "a node names no mesh " + std::to_string(n.mesh);
        for (int c : n.children)
            if (!validIndex(c, m.nodes.size(), false)) return "a node names no child " + std::to_string(c);
    }
    for (auto& mesh : m.meshes)
        for (auto& p : mesh.primitives) {
            if (!validIndex(p.material, m.materials.size(), true)) return "a primitive names no material " + std::to_string(p.material);
            if (!validIndex(p.indices, m.accessors.size(), true)) return "a primitive names no index accessor " + std::to_string(p.indices);
            for (auto& [attr, a] : p.attributes)
                if (!validIndex(a, m.accessors.size(), false)) return "attribute " + attr + " names no accessor " + std::to_string(a);
        }
    return "";
}

} // namespace

// parts should come in empty, as the last test looks at it to tell whether any mesh was found. On
// failure nothing has been added, since the walk starts only after the other checks have passed.
bool loadGltf(const std::string& file, std::vector<MeshData>& parts, std::string& error) {
    std::string bytes;
    if (!readDataFile(file, bytes)) {
        error = "cannot read " + file;
        return false;
    }
    bool binary = file.size() > 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
    // Done on the raw text, before the parser builds anything from it.
    if (!jsonDepthWithin(binary ? glbJson(bytes) : std::string_view(bytes))) {
        error = file + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&skipImage, nullptr); // the game colours models by material factors
    // "models/car.gltf" gives "models", which tinygltf puts before the buffer names in the file.
    std::string folder = file.find('/') == std::string::npos ? "" : file.substr(0, file.rfind('/'));
    loader.SetFsCallbacks({&dataFileExists, &keepPath, &readBuffer, &refuseWrite, nullptr});
    tinygltf::Model model;
    std::string warn;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    bool ok = binary ? loader.LoadBinaryFromMemory(&model, &error, &warn, data, unsigned(bytes.size()), folder)
                     : loader.LoadASCIIFromString(&model, &error, &warn, bytes.data(), unsigned(bytes.size()), folder);
    if (!ok) {
        error = file + ": " + (error.empty() ? "not a readable glTF model" : error);
        return false;
    }
    if (std::string bad = checkIndices(model); !bad.empty()) {
        error = file + ": " + bad;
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
// Same signature as the real loader, so callers need no condition of their own; the parts stay
// untouched.
bool loadGltf(const std::string& file, std::vector<MeshData>&, std::string& error) {
    error = "glTF support is not built in (" + file + ")";
    return false;
}
} // namespace ly

#endif
