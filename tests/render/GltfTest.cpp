// A glTF model keeps its front, its left and right, and its own colours in the game's frame.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/GltfLoader.h"
#include "render/RenderFixture.h"

namespace ly::test {
namespace {

// Each three input bytes form one 24-bit number, cut into four 6-bit table indices. Bytes past the
// end count as zero and their output characters become '='. A single byte 0x4D gives v = 0x4D0000,
// indices 19 and 16, and so "TQ==". Empty input gives an empty string.
std::string base64(const std::vector<unsigned char>& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t v = uint32_t(in[i]) << 16 | (i + 1 < in.size() ? uint32_t(in[i + 1]) << 8 : 0) |
                     (i + 2 < in.size() ? in[i + 2] : 0);
        out += t[v >> 18 & 63];
        out += t[v >> 12 & 63];
        out += i + 1 < in.size() ? t[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? t[v & 63] : '=';
    }
    return out;
}

// Two 2 m squares in the model's own right-handed frame, facing its −Z, side by side at
// x = +1.5 (red) and x = −1.5 (green); the node places them 6 m along +Z.
nlohmann::json twoSquares() {
    // Positions for both squares go in first and normals after them, all as packed floats. The
    // buffer views below depend on this order.
    std::vector<float> data;
    // The square at +1.5 comes first, so it is primitive 0 and takes material 0, the red one.
    for (float cx : {1.5f, -1.5f}) {
        // Corners a, a+Y, a+X, a+X+Y: (a, a+Y, a+X) winds counter-clockwise seen from −Z.
        for (auto [x, y] : {std::pair{-1.f, -1.f}, {-1.f, 1.f}, {1.f, -1.f}, {1.f, 1.f}})
            data.insert(data.end(), {cx + x, y, 0});
    }
    // One normal per vertex, eight in all, pointing the same way as the winding so that lighting
    // and culling agree on the front.
    for (int i = 0; i < 8; ++i) data.insert(data.end(), {0, 0, -1});
    // Indices count from the start of each primitive's own vertices, so 0 to 3 serve both squares
    // and one index accessor is enough.
    std::vector<uint16_t> idx = {0, 1, 2, 2, 1, 3};
    // 48 floats take 192 bytes and six indices take 12, giving 204 bytes. With the floats first,
    // both parts stay aligned to their element size.
    std::vector<unsigned char> bytes(data.size() * 4 + idx.size() * 2);
    std::memcpy(bytes.data(), data.data(), data.size() * 4);
    std::memcpy(bytes.data() + data.size() * 4, idx.data(), idx.size() * 2);
    // Eight vertices of three 4-byte floats are 96 bytes, so the views cover bytes 0–95, 96–191
    // and 192–203.
    size_t posBytes = 8 * 12, nBytes = 8 * 12;
    nlohmann::json views = nlohmann::json::array(), accessors = nlohmann::json::array(), prims = nlohmann::json::array();
    views.push_back({{"buffer", 0}, {"byteOffset", 0}, {"byteLength", posBytes}});
    views.push_back({{"buffer", 0}, {"byteOffset", posBytes}, {"byteLength", nBytes}});
    views.push_back({{"buffer", 0}, {"byteOffset", posBytes + nBytes}, {"byteLength", 12}});
    // Each round adds a position accessor and then a normal accessor, so square q owns accessors
    // 2q and 2q + 1. Its data starts q * 48 bytes into each view, since four vertices take 48
    // bytes.
    for (int q = 0; q < 2; ++q) {
        float cx = q == 0 ? 1.5f : -1.5f;
        accessors.push_back({{"bufferView", 0}, {"byteOffset", q * 48}, {"componentType", 5126}, {"count", 4},
                             {"type", "VEC3"}, {"min", {cx - 1, -1, 0}}, {"max", {cx + 1, 1, 0}}});
        accessors.push_back({{"bufferView", 1}, {"byteOffset", q * 48}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}});
        prims.push_back({{"attributes", {{"POSITION", q * 2}, {"NORMAL", q * 2 + 1}}}, {"indices", 4}, {"material", q}});
    }
    // This must be pushed after the loop: it becomes accessor 4, the number both primitives and
    // the bad-model cases below use.
    accessors.push_back({{"bufferView", 2}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}});
    return {{"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes", {{{"mesh", 0}, {"translation", {0, 0, 6}}}}},
            {"meshes", {{{"primitives", prims}}}},
            {"materials", {{{"pbrMetallicRoughness", {{"baseColorFactor", {0.9, 0.05, 0.05, 1}}}}},
                           {{"pbrMetallicRoughness", {{"baseColorFactor", {0.05, 0.9, 0.05, 1}}}}}}},
            {"accessors", accessors},
            {"bufferViews", views},
            {"buffers", {{{"byteLength", bytes.size()}, {"uri", "data:application/octet-stream;base64," + base64(bytes)}}}}};
}

TEST(Gltf, ModelKeepsItsFrontSidesAndColours) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("liftyard-gltf-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "models");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game loads it.
    std::ofstream(dir / "models" / "squares.gltf") << twoSquares().dump();

    HeadlessOptions o = withRenderer();
    o.dataDir = dir.string();
    RenderGame g(o);
    g.game.load(sceneOf({forwardCamera(), meshObject("Model", {0, 0, 0}, "models/squares.gltf", "")}));
    g.game.frames(1);
    Picture p = g.shoot();
    // The model's +X is its left: its red square shows on the left of a camera looking along
    // the model's front, and both squares face the camera (not culled away).
    float lx, rx, y;
    // Red sits at x = +1.5 in the model but is looked for at x = -1.5 here, because going from the
    // right-handed model frame to the game's mirrors X.
    project(-1.5f, 0, 6, float(p.width) / float(p.height), lx, y);
    project(1.5f, 0, 6, float(p.width) / float(p.height), rx, y);
    Rgb left = p.mean(lx - 0.03f, y - 0.03f, lx + 0.03f, y + 0.03f), right = p.mean(rx - 0.03f, y - 0.03f, rx + 0.03f, y + 0.03f);
    EXPECT_GT(left.r, left.g + 0.3f);
    EXPECT_GT(right.g, right.r + 0.3f);
    // One draw for each primitive, as the two squares have different materials.
    EXPECT_EQ(g.renderer().sceneRenderer()->stats().meshesDrawn, 2);

    // A model that cannot be read is reported once, by object and field, and drawing goes on.
    g.game.load(sceneOf({forwardCamera(), meshObject("Broken", {0, 0, 5}, "models/missing.gltf", "")}));
    g.game.frames(1);
    // Two pictures are taken so that a report repeated on every frame would be counted more than
    // once.
    g.shoot();
    g.shoot();
    int reports = 0;
    for (auto& line : g.game.engine().logLines())
        if (line.find("/Broken [MeshRenderer].mesh") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    // The checks above are all EXPECT, which carry on after a failure, so this cleanup is still
    // reached. An ASSERT would return early and leave the folder behind.
    std::filesystem::remove_all(dir);
}

// Every index and byte range of a model is checked before it is read: a bad one is an error
// naming the model and what is wrong, never a crash or a read outside the buffers.
TEST(Gltf, BadIndicesAndRangesAreNamedNotFollowed) {
    using json = nlohmann::json;
    struct Case {
        const char* what;
        std::function<void(json&)> mutate;
        const char* expected; // empty: the model loads
    };
    // The untouched model comes first as a control: if it loads, a later failure is due to the one
    // field its case changes. The bad values lie far outside the real limits: accessors run from 0
    // to 4, the index view holds just six indices, and the buffer has 204 bytes.
    const Case cases[] = {
        {"the model as made", [](json&) {}, ""},
        {"material 99", [](json& m) { m["meshes"][0]["primitives"][0]["material"] = 99; }, "a primitive names no material 99"},
        {"scene 5", [](json& m) { m["scene"] = 5; }, "no scene 5"},
        {"scene node 7", [](json& m) { m["scenes"][0]["nodes"] = {7}; }, "a scene names no node 7"},
        {"node mesh 3", [](json& m) { m["nodes"][0]["mesh"] = 3; }, "a node names no mesh 3"},
        {"child node 9", [](json& m) { m["nodes"][0]["children"] = {9}; }, "a node names no child 9"},
        {"index accessor 42", [](json& m) { m["meshes"][0]["primitives"][0]["indices"] = 42; }, "indices accessor out of bounds"},
        {"position accessor 42", [](json& m) { m["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 42; },
         "attribute POSITION names no accessor 42"},
        {"a count past the view", [](json& m) { m["accessors"][4]["count"] = 1000000000; }, "accessor 4 reads past its buffer view"},
        {"an offset past the view", [](json& m) { m["accessors"][0]["byteOffset"] = 4000; }, "accessor 0 reads past its buffer view"},
        {"buffer view 9", [](json& m) { m["accessors"][1]["bufferView"] = 9; }, "accessor 1: no buffer view 9"},
        {"indices without a view", [](json& m) { m["accessors"][4].erase("bufferView"); }, "accessor[4] invalid bufferView"},
        {"buffer 3", [](json& m) { m["bufferViews"][2]["buffer"] = 3; }, "buffer view 2: no buffer 3"},
        {"a view past its buffer", [](json& m) { m["bufferViews"][2]["byteLength"] = 1 << 30; }, "buffer view 2 reaches past its buffer"},
        {"a buffer outside the data folder", [](json& m) { m["buffers"][0]["uri"] = "../../../../etc/passwd"; },
         "outside the data folder"},
    };
    auto dir = std::filesystem::temp_directory_path() / ("liftyard-gltf-bad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "models");
    // loadGltf gets only a path relative to the data folder, so the game is built on dir before
    // the first call.
    HeadlessGame g(HeadlessOptions::withData(dir.string()));
    int n = 0;
    for (const Case& c : cases) {
        json model = twoSquares();
        c.mutate(model);
        // A new name for each case (m0.gltf, m1.gltf and so on) means no result can come from an
        // earlier case's file.
        std::string file = "models/m" + std::to_string(n++) + ".gltf";
        std::ofstream(dir / file) << model.dump();
        std::vector<MeshData> parts;
        std::string error;
        bool ok = loadGltf(file, parts, error);
        if (!*c.expected) {
            EXPECT_TRUE(ok) << c.what << ": " << error;
            EXPECT_EQ(parts.size(), 2u) << c.what;
            continue;
        }
        EXPECT_FALSE(ok) << c.what;
        // rfind with start 0 can match only at the very beginning, so this demands that the error
        // opens with the file name.
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
    // The brackets balance, so the text is well-formed JSON and only its depth of 20000 can be the
    // reason to refuse it.
    std::ofstream(dir / "models/deep.gltf") << std::string(20000, '[') << std::string(20000, ']');
    std::vector<MeshData> parts;
    std::string error;
    EXPECT_FALSE(loadGltf("models/deep.gltf", parts, error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace ly::test
