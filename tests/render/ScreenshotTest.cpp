// Pictures of a small yard: sky above, sunlit ground below, and the PNG the game writes.
#include <unistd.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Screenshot.h"
#include "render/RenderFixture.h"

namespace ly::test {
namespace {

nlohmann::json yardFixture() {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "yard_fixture.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
}

TEST(Screenshot, SkyAboveAndSunlitGroundBelow) {
    RenderGame g;
    g.game.load(yardFixture());
    g.game.frames(1);
    Picture pic = g.shoot();
    ASSERT_GT(pic.brightnessSpread(), 0.3f) << "the picture is blank";

    Rgb sky = pic.mean(0.0f, 0.0f, 1.0f, 0.12f);
    Rgb grass = pic.mean(0.75f, 0.85f, 1.0f, 1.0f);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "sky is not blue";
    EXPECT_GT(sky.brightness(), 0.6f);
    EXPECT_GT(grass.g, grass.r + 0.05f) << "ground is not grass green";
    EXPECT_GT(grass.g, grass.b + 0.1f);

    // The same yard without its sun: the ground must be clearly darker, so it was lit.
    auto dark = yardFixture();
    dark["settings"]["render"]["sunIntensity"] = 0;
    RenderGame unlit;
    unlit.game.load(dark);
    unlit.game.frames(1);
    Rgb grassUnlit = unlit.shoot().mean(0.75f, 0.85f, 1.0f, 1.0f);
    EXPECT_GT(grass.brightness(), grassUnlit.brightness() * 1.5f);
}

TEST(Screenshot, WritesAReadablePngOfTheFrame) {
    RenderGame g;
    g.game.load(yardFixture());
    g.game.frames(1);
    g.renderer().setScreenshotSize(400, 240);
    auto file = std::filesystem::temp_directory_path() / ("liftyard-render-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(writeScreenshot(g.game.engine(), file.string()));
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 240);
    // Top row is sky (rows run top to bottom in the file), bottom row is ground.
    int topBlue = px[(10 * w + 10) * 3 + 2], bottomBlue = px[((h - 5) * w + w - 10) * 3 + 2];
    EXPECT_GT(topBlue, bottomBlue + 40);
    stbi_image_free(px);
    std::filesystem::remove(file);

    EXPECT_FALSE(writeScreenshot(g.game.engine(), "/nonexistent-folder/x.png"));
}

// A picture that cannot be written leaves whatever had that name as it was, and no litter.
TEST(Screenshot, AFailedWriteLeavesTheTargetAndNoPartFile) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("liftyard-shot-fail-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "taken.png");
    std::ofstream(dir / "taken.png" / "keep") << "x";
    std::vector<unsigned char> rgba(4 * 4 * 4, 200);
    EXPECT_FALSE(writePng((dir / "taken.png").string(), 4, 4, rgba)) << "a folder of that name";
    EXPECT_FALSE(writePng("/dev/null", 4, 4, rgba)) << "a device of that name";
    EXPECT_FALSE(writePng("", 4, 4, rgba));
    EXPECT_TRUE(fs::exists(dir / "taken.png" / "keep"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    std::ofstream(dir / "old.png") << "old picture";
    ASSERT_TRUE(writePng((dir / "old.png").string(), 4, 4, rgba));
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir)) entries += e.is_regular_file() || e.is_directory();
    EXPECT_EQ(entries, 2) << "no part file is left beside the pictures";
    fs::remove_all(dir);
}

} // namespace
} // namespace ly::test
