/*
 * Decodes a 64 by 64 arrow picture and samples its alpha to show that the pixel buffer starts with
 * the bottom row, then checks that bytes which are no picture give null and an error text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ui/SpriteLoader.h"

using namespace ly;

TEST(SpriteTest, PicturesDecodeBottomRowFirst) {
    std::ifstream f(LIFTYARD_TEST_DATA "/../ui/data/textures/arrow.png", std::ios::binary);
    std::stringstream bytes;
    bytes << f.rdbuf();
    std::string err;
    auto s = SpriteLoader::decode(bytes.str(), err);
    ASSERT_NE(s, nullptr) << err;
    ASSERT_EQ(s->width, 64);
    ASSERT_EQ(s->height, 64);
    // The arrow points up: its head is wide near the top, its shaft narrow, nothing at the bottom.
    auto alpha = [&](int x, int yFromBottom) { return s->rgba[(size_t(yFromBottom) * 64 + size_t(x)) * 4 + 3]; };
    // Row 64 - 1 - 40 = 23 from the bottom is row 40 from the top.
    EXPECT_EQ(alpha(32, 64 - 1 - 40), 255) << "shaft";
    EXPECT_EQ(alpha(10, 64 - 1 - 40), 0) << "beside the shaft";
    EXPECT_EQ(alpha(10, 64 - 1 - 25), 255) << "the wide head near the top";
    EXPECT_EQ(alpha(32, 1), 0) << "below the shaft";

    EXPECT_EQ(SpriteLoader::decode("not a picture", err), nullptr);
    EXPECT_NE(err.find("not a PNG"), std::string::npos) << err;
}
