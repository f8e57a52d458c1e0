// Plays the settings-panel fixture with the real game binary: scripted clicks and drags on
// the on-screen elements, then reads the dump and the rendered picture.
#include <gtest/gtest.h>

#include <png.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/Headless.h"

using namespace ly::test;

namespace {

const nlohmann::json* component(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    for (auto& o : dump["objects"])
        if (o["path"] == path)
            for (auto& c : o["components"])
                if (c["type"] == type) return &c;
    return nullptr;
}

} // namespace

TEST(PlayTest, ScriptedPlayerWorksTheSettingsPanel) {
    std::string dir = ::testing::TempDir();
    std::string script = dir + "ui_play.txt", dumpFile = dir + "ui_play.json", shot = dir + "ui_play.png";
    std::ofstream(script) << "3 click /Menu/Main/Sound\n"       // sound off
                             "5 press /Menu/Main/Fork\n"        // grab the slider in the middle ...
                             "6 drag /Menu/Main/Fork 150 0\n"   // ... and pull it to the right end
                             "7 release /Menu/Main/Fork\n"
                             "10 click /Menu/Main/PlayButton\n" // opens the play panel
                             "12 click /Menu/Main/Music\n";     // music on, while the panel moves
    std::string out;
    int rc = runBinary("--headless --data " LIFTYARD_TEST_DATA "/../ui/data --scene ui_panel --frames 40"
                       " --data-dir " + dir + "ui_store --input " + script + " --dump " + dumpFile +
                       " --screenshot " + shot + "@40", &out);
    ASSERT_EQ(rc, 0) << out;
    nlohmann::json dump = nlohmann::json::parse(std::ifstream(dumpFile));

    EXPECT_EQ((*component(dump, "/Menu/Main/Sound", "Toggle"))["fields"]["isOn"], false);
    EXPECT_EQ((*component(dump, "/Menu/Main/Sound/Check", "Image"))["enabled"], false);
    EXPECT_EQ((*component(dump, "/Menu/Main/Music", "Toggle"))["fields"]["isOn"], true);
    EXPECT_EQ((*component(dump, "/Menu/Main/Fork", "Slider"))["fields"]["value"], 1.0);
    EXPECT_EQ((*component(dump, "/Menu", "Animator"))["fields"]["state"], "PlayOpen");
    EXPECT_EQ((*component(dump, "/Menu/Play", "UiRect"))["fields"]["position"], (nlohmann::json{640.0, 250.0}));

    // The picture shows the play panel where the animation left it.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, shot.c_str())) << out;
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
    auto at = [&](int x, int yFromBottom) {
        const uint8_t* p = &px[(size_t(img.height - 1 - yFromBottom) * img.width + x) * 3];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    };
    EXPECT_EQ(at(380, 200), 0xF2F4F7u) << "the play panel";
    EXPECT_EQ(at(100, 600), 0x2B3A4Fu) << "the backdrop";
}
