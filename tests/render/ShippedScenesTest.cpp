// Every scene of the build renders offscreen through the game binary into a real picture.
#include <unistd.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Headless.h"

namespace ly::test {
namespace {

TEST(ShippedScenes, EachRendersAPictureThatIsNotBlank) {
    std::ifstream in(std::string(LIFTYARD_SOURCE_DATA) + "/scenes.json");
    // With exceptions turned off, a missing or malformed list parses to a discarded value, which
    // is not an object, so the next line reports it as a failed assertion.
    auto build = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(build.is_object() && build.contains("scenes"));
    ASSERT_FALSE(build["scenes"].empty()) << "the build list names no scene";
    auto dir = std::filesystem::temp_directory_path() / ("liftyard-shipped-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (auto& scene : build["scenes"]) {
        std::string name = scene.get<std::string>();
        auto png = (dir / (name + ".png")).string();
        std::string out;
        // The quotes keep a scene name with spaces as one argument. The store lies inside the
        // temporary folder, so the runs leave the player's own data alone and it goes with the
        // pictures.
        int rc = runBinary("--headless --scene '" + name + "' --frames 3 --screenshot '" + png +
                               "' --data-dir " + (dir / "store").string(), &out);
        EXPECT_EQ(rc, 0) << name << ":\n" << out;
        int w = 0, h = 0, n = 0;
        // The last argument asks for three channels whatever the file holds, which the i * 3
        // indexing below relies on.
        unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr) << name << ": no picture\n" << out;
        EXPECT_EQ(w, 1280) << name;
        EXPECT_EQ(h, 720) << name;
        int lo = 255, hi = 0;
        // 1280 is not a multiple of 97, so the samples shift sideways from row to row (the second
        // row starts at column 78) and do not all fall in the same few columns. About 9500 pixels
        // are read.
        for (int i = 0; i < w * h; i += 97) {
            int b = (px[i * 3] + px[i * 3 + 1] + px[i * 3 + 2]) / 3;
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
        EXPECT_GT(hi - lo, 60) << name << " looks blank";
        stbi_image_free(px);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace ly::test
