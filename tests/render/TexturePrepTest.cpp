// The textures a coming scene draws with are made on the loading worker and handed to the
// renderer a piece a frame while the current scene plays on: the new scene's first picture is
// the one it would have been had each texture been made when first drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/render/Patterns.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePrep.h"
#include "platform/LevelSelection.h"
#include "platform/SceneFlow.h"
#include "render/RenderFixture.h"

namespace ly::test {
namespace {

namespace fs = std::filesystem;

// A small game-data folder: a start scene drawn in brick, a field whose ground, post (a
// prefab) and crate need grass, a picture file and grass again, a loading screen and levels.
struct DataFolder {
    fs::path root;
    std::vector<unsigned char> sign; // the picture file's pixels, 4 × 4
    DataFolder() {
        char tmpl[] = "/tmp/liftyard-texprep-XXXXXX";
        root = mkdtemp(tmpl);
        for (const char* d : {"materials", "scenes", "prefabs", "textures", "config"})
            fs::create_directories(root / d);
        write("materials/wall.json", {{"color", {1, 1, 1, 1}}, {"pattern", "brick"}});
        write("materials/ground.json", {{"color", {1, 1, 1, 1}}, {"pattern", "grass"}});
        write("materials/ground_again.json", {{"color", {0.5, 1, 1, 1}}, {"pattern", "grass"}});
        write("materials/sign.json", {{"texture", "textures/sign.png"}});
        write("materials/plain.json", {{"color", {0.2, 0.3, 0.9, 1}}});
        for (int i = 0; i < 16; ++i)
            sign.insert(sign.end(), {(unsigned char)(i * 15), (unsigned char)(255 - i * 9), 40, 255});
        writePng((root / "textures/sign.png").string(), 4, 4, sign);
        write("scenes/start.json", sceneOf({forwardCamera(), meshObject("Wall", {0, 0, 6}, "box", "materials/wall.json")}));
        nlohmann::json post = meshObject("Post", {0, 0, 0}, "box", "materials/sign.json", {0.5f, 1, 0.5f});
        write("prefabs/post.json", {{"root", post}});
        write("scenes/field.json",
              sceneOf({forwardCamera(),
                       meshObject("Ground", {0, -1, 8}, "plane", "materials/ground.json", {20, 1, 20}),
                       {{"prefab", "prefabs/post.json"}, {"name", "Post"}, {"position", {-1, 0, 5}}},
                       meshObject("Crate", {1.5f, 0, 6}, "box", "materials/ground_again.json"),
                       meshObject("Plain", {0, 1.5f, 7}, "sphere", "materials/plain.json")}));
        write("scenes/Loading.json", sceneOf({forwardCamera()}));
        nlohmann::json level = {{"order", 0}, {"unlock", "always"}};
        nlohmann::json list = level, field = level;
        list.update({{"name", "Level Select"}, {"scene", "start"}});
        field.update({{"name", "Field"}, {"scene", "field"}, {"order", 1}});
        write("config/levels.json", {{"levels", {list, field}}});
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void write(const std::string& path, const nlohmann::json& j) { std::ofstream(root / path) << j.dump(1); }
};

std::set<std::string> keysOf(const TexturePrep& prep) {
    std::set<std::string> out;
    for (auto& [key, img] : prep.made()) out.insert(key);
    return out;
}

// Each texture the documents' materials need is made once; what the renderer has, a material
// that is not there and a material without a texture make nothing.
TEST(TexturePrep, MakesEachTextureTheNamedMaterialsNeedOnce) {
    DataFolder data;
    TexturePrep prep({"pattern:brick"}, [] { return nullptr; });
    nlohmann::json doc = {{"objects",
                           {meshObject("A", {0, 0, 0}, "box", "materials/ground.json"),
                            meshObject("B", {0, 0, 0}, "box", "materials/wall.json"),
                            meshObject("C", {0, 0, 0}, "box", "materials/nosuch.json"),
                            {{"components", {{{"type", "Lamp"}, {"lit", "materials/ground_again.json"}}}}}}}};
    ScenePrep::Prefabs prefabs = {{"prefabs/post.json", {{"root", meshObject("P", {0, 0, 0}, "box", "materials/sign.json")}}},
                                  {"prefabs/other.json", {{"root", meshObject("Q", {0, 0, 0}, "box", "materials/plain.json")}}}};
    prep.run(data.root.string(), doc, prefabs);
    EXPECT_EQ(keysOf(prep), (std::set<std::string>{"pattern:grass", "file:textures/sign.png"}));
    Pixmap grass;
    ASSERT_TRUE(makePattern("grass", grass));
    for (auto& [key, img] : prep.made()) {
        const std::vector<unsigned char>& want = key == "pattern:grass" ? grass.rgba : data.sign;
        EXPECT_EQ(img.rgba, want) << key;
    }
    EXPECT_FALSE(prep.handOverOne()) << "no renderer to hand to";
}

// Both ways a player changes scene in the windowed game: a menu's scene change, and a level
// brought up behind the loading screen.
class TexturesMadeAside : public ::testing::TestWithParam<bool> {};

TEST_P(TexturesMadeAside, ReachTheRendererBeforeTheNewScenesFirstFrame) {
    const bool asLevel = GetParam();
    DataFolder data;
    HeadlessOptions o = withRenderer();
    o.dataDir = data.root.string();
    o.realTime = true;
    Picture prepared;
    {
        RenderGame g(o);
        g.game.loadNamed("start");
        g.shoot(); // the renderer is up and has made the brick
        TextureCache& cache = g.renderer().sceneRenderer()->textures();
        if (asLevel) Levels::load("Field");
        else SceneFlow::load("field");
        // The renderer draws nothing in these frames; only the hand-over can add textures.
        size_t known = cache.keys().size();
        int growingFrames = 0;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (g.game.engine().scene()->name() != "field" && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // frames take real time
            g.game.frames(1);
            size_t now = cache.keys().size();
            if (now > known && g.game.engine().scene()->name() != "field") ++growingFrames;
            EXPECT_LE(now, known + 1) << "one texture a frame";
            known = now;
        }
        ASSERT_EQ(g.game.engine().scene()->name(), "field") << ::testing::PrintToString(g.game.engine().logLines());
        EXPECT_EQ(growingFrames, 2) << "handed over while the old scene still showed";
        EXPECT_EQ(cache.keys(), (std::set<std::string>{"pattern:brick", "pattern:grass", "file:textures/sign.png"}));
        prepared = g.shoot();
    }
    HeadlessOptions lazy = withRenderer();
    lazy.dataDir = data.root.string();
    RenderGame g(lazy);
    g.game.loadNamed("field");
    Picture made = g.shoot();
    EXPECT_GT(made.brightnessSpread(), 0.2f);
    EXPECT_TRUE(prepared.rgba == made.rgba) << "the first picture differs from one with textures made as drawn";
}

INSTANTIATE_TEST_SUITE_P(Switches, TexturesMadeAside, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Level" : "SceneChange"; });

} // namespace
} // namespace ly::test
