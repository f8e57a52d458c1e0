#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/ui/UiModule.h"
#include "platform/ui/Text.h"
#include "support/Headless.h"
#include "ui/GlCanvas.h"
#include "ui/UiProbe.h"

using namespace ly;
using namespace ly::test;

namespace {

// A small panel of every kind of drawing: flat and rounded shapes, an outline ring, a turned
// indicator, a half-filled bar, a faded element, overlapping elements and Turkish text.
const char* kPanel = R"({ "objects": [ { "name": "UI", "children": [
  { "name": "Panel", "components": [ { "type": "UiRect", "pivot": [0, 0], "position": [40, 40], "size": [500, 300] },
      { "type": "Image", "color": "#1E2430E6", "shape": "Rounded", "cornerRadius": 24 } ],
    "children": [
      { "name": "Red", "components": [ { "type": "UiRect", "pivot": [0, 0], "position": [20, 20], "size": [100, 60] },
          { "type": "Image", "color": "#FF0000" } ] },
      { "name": "Blue", "components": [ { "type": "UiRect", "pivot": [0, 0], "position": [70, 50], "size": [100, 60] },
          { "type": "Image", "color": "#0000FF" } ] },
      { "name": "Needle", "rotation": [0, 0, 90], "components": [ { "type": "UiRect", "position": [300, 150], "size": [160, 12] },
          { "type": "Image", "color": "#00FF02" } ] },
      { "name": "Bar", "components": [ { "type": "UiRect", "pivot": [0, 0], "position": [20, 240], "size": [200, 30] },
          { "type": "Image", "color": "#FFFF00", "fillMethod": "Horizontal", "fillAmount": 0.5 } ] },
      { "name": "Ghost", "components": [ { "type": "UiRect", "pivot": [0, 0], "position": [250, 20], "size": [60, 60], "alpha": 0.5 },
          { "type": "Image", "color": "#FFFFFF" } ] } ] },
  { "name": "Ring", "components": [ { "type": "UiRect", "position": [900, 300], "size": [300, 300] },
      { "type": "Image", "color": "#FFFFFF", "shape": "Ellipse", "border": 20 } ] },
  { "name": "Title", "components": [ { "type": "UiRect", "pivot": [0, 1], "position": [40, 700], "size": [800, 60] },
      { "type": "Text", "text": "Vinç İşletimi: ığüşöç ĞÜŞİÖÇ", "fontSize": 40, "alignment": "MiddleLeft",
        "font": "DejaVuSans-Bold", "color": "#FFFFFF", "shadow": "#FF0000" } ] },
  { "name": "Hidden", "active": false, "components": [ { "type": "UiRect", "position": [640, 360], "size": [1280, 720] },
      { "type": "Image", "color": "#FF00FF" } ] }
] } ] })";

} // namespace

// Desktop GL 3.3 core, and GL ES 3.0 as on phones.
class OverlayTest : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Api, OverlayTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

TEST_P(OverlayTest, DrawsShapesOrderFadeRotationAndText) {
    GlCanvas gl(1280, 720, GetParam());
    ASSERT_TRUE(gl.ok()) << "no surfaceless EGL context (Mesa)";
    ASSERT_EQ(epoxy_is_desktop_gl(), !GetParam());
    HeadlessGame game;
    loadText(game, kPanel);
    game.frames(1);
    auto* ui = game.engine().module<UiModule>();
    ASSERT_NE(ui, nullptr);
    gl.clear(0, 0, 0);
    ui->renderOverlay(*game.engine().scene(), 1280, 720);
    gl.read();
    std::string shot = ::testing::TempDir() + (GetParam() ? "ui_overlay_es.png" : "ui_overlay.png");
    EXPECT_TRUE(gl.writePng(shot));
    std::printf("overlay picture: %s\n", shot.c_str());

    // Panel at (40, 40): red at (60..160, 60..120), blue at (110..210, 90..150) on top of it.
    EXPECT_EQ(gl.at(80, 70), 0xFF0000u) << "red alone";
    EXPECT_EQ(gl.at(150, 110), 0x0000FFu) << "later element on top";
    EXPECT_EQ(gl.at(41, 41), 0x000000u) << "rounded corner leaves the background";
    // The needle (160 × 12 about (340, 190)) stands upright after a quarter turn.
    EXPECT_EQ(gl.at(340, 260), 0x00FF02u);
    EXPECT_NE(gl.at(410, 190), 0x00FF02u);
    // Half-filled bar from the left: (60..260, 280..310).
    EXPECT_EQ(gl.at(100, 295), 0xFFFF00u);
    EXPECT_NE(gl.at(220, 295), 0xFFFF00u);
    // Half-faded white over the panel colour: half way between them.
    int ghost = gl.channel(320, 90, 0);
    EXPECT_GT(ghost, 120);
    EXPECT_LT(ghost, 200);
    // The ring: drawn on its rim, empty in its middle and in its box's corners.
    EXPECT_EQ(gl.at(900, 440), 0xFFFFFFu);
    EXPECT_EQ(gl.at(900, 300), 0x000000u);
    EXPECT_EQ(gl.at(755, 155), 0x000000u);
    // The title: white glyph pixels in its box, nothing under it; the inactive element is not drawn.
    int lit = 0, shadow = 0;
    for (int y = 645; y < 700; ++y)
        for (int x = 40; x < 840; ++x) {
            lit += gl.at(x, y) == 0xFFFFFFu;
            shadow += gl.channel(x, y, 0) > 200 && gl.channel(x, y, 1) < 60;
        }
    EXPECT_GT(lit, 2000) << "the text is drawn";
    EXPECT_GT(shadow, 300) << "with its red shadow beside the letters";
    EXPECT_NE(gl.at(640, 500), 0xFF00FFu);
}

TEST_P(OverlayTest, ScalesTheCanvasToTheWindow) {
    GlCanvas gl(640, 360, GetParam()); // half the reference size: everything at half scale
    ASSERT_TRUE(gl.ok());
    HeadlessGame game;
    loadText(game, kPanel);
    game.frames(1);
    gl.clear(0, 0, 0);
    game.engine().module<UiModule>()->renderOverlay(*game.engine().scene(), 640, 360);
    gl.read();
    EXPECT_EQ(gl.at(40, 35), 0xFF0000u);
    EXPECT_EQ(gl.at(75, 55), 0x0000FFu);
}

TEST_P(OverlayTest, TextsStayRightAfterTheAtlasFillsUp) {
    GlCanvas gl(1280, 720, GetParam());
    ASSERT_TRUE(gl.ok());
    HeadlessGame game;
    loadText(game, R"({ "objects": [ { "name": "Readout", "components": [
        { "type": "UiRect", "position": [640, 360], "size": [1000, 200] },
        { "type": "Text", "text": "1670", "fontSize": 120 } ] } ] })");
    game.frames(1);
    auto* ui = game.engine().module<UiModule>();
    auto* text = game.get<Text>("/Readout");
    auto draw = [&] {
        gl.clear(0, 0, 0);
        ui->renderOverlay(*game.engine().scene(), 1280, 720);
        gl.read();
    };
    draw();
    std::vector<uint32_t> first;
    for (int y = 260; y < 460; ++y)
        for (int x = 140; x < 1140; ++x) first.push_back(gl.at(x, y));
    // A readout that changes every frame: far more texts than the atlas holds.
    for (int i = 0; i < 400; ++i) {
        text->text = std::to_string(100000 + i * 7919);
        draw();
    }
    text->text = "1670";
    draw();
    size_t i = 0, differ = 0;
    for (int y = 260; y < 460; ++y)
        for (int x = 140; x < 1140; ++x) differ += gl.at(x, y) != first[i++];
    EXPECT_EQ(differ, 0u) << "the same text draws the same after the atlas started over";
}
