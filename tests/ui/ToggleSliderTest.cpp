/*
 * Builds a scene with one toggle and one slider, changes them through setters and simulated
 * pointer input, and compares what they report with a shared journal. The fixture loads the scene,
 * runs a frame and empties the journal before each test body. Setters report at once, while
 * pointer input is followed by a frame before its effect is checked.
 */
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"
#include "support/Headless.h"
#include "ui/UiProbe.h"

using namespace ly;
using namespace ly::test;

namespace {

// The toggle is 60 square around (100, 600), so it covers 70 to 130 by 570 to 630. The slider's
// track is 300 high around y 300 and runs from 150 to 450.
const char* kWidgets = R"({ "objects": [
  { "name": "Logic", "components": [ { "type": "UiProbe", "label": "Logic" } ] },
  { "name": "Sound", "components": [ { "type": "UiRect", "position": [100, 600], "size": [60, 60] },
      { "type": "Image" },
      { "type": "Toggle", "isOn": true, "graphic": "/Sound/Check", "target": "/Logic", "onValueChanged": "UiProbe.flag" } ],
    "children": [ { "name": "Check", "components": [ { "type": "UiRect", "position": [30, 30], "size": [40, 40] },
      { "type": "Image", "color": "#00FF02" } ] } ] },
  { "name": "Fork", "components": [ { "type": "UiRect", "position": [1200, 300], "size": [60, 300] },
      { "type": "Image" },
      { "type": "Slider", "minValue": -1, "maxValue": 1, "wholeNumbers": true, "value": 0,
        "direction": "BottomToTop", "handleRect": "/Fork/Handle", "target": "/Logic", "onValueChanged": "UiProbe.amount" } ],
    "children": [ { "name": "Handle", "components": [ { "type": "UiRect", "size": [0, 20] }, { "type": "Image" } ] } ] } ] })";

struct WidgetFixture : ::testing::Test {
    WidgetFixture() {
        // The scene names UiProbe as a component type, so the type has to be registered before
        // loading.
        registerUiTestTypes();
        loadText(game, kWidgets);
        game.frames(1);
        UiProbe::journal().clear();
    }
    // Runs a frame after the press and another after the release, so the two are handled
    // separately.
    void tap(Vec2 down, Vec2 up) {
        game.engine().input().pointerDown(0, down);
        game.frames(1);
        game.engine().input().pointerUp(0, up);
        game.frames(1);
    }
    using J = std::vector<std::string>;
    HeadlessGame game;
};

} // namespace

TEST_F(WidgetFixture, AToggleFiresOnlyWhenItsValueReallyChanges) {
    auto* t = game.get<Toggle>("/Sound");
    int heard = 0;
    t->valueChanged.add(t, [&](bool) { ++heard; });

    t->setIsOn(true); // already on
    EXPECT_EQ(UiProbe::journal(), J{});
    EXPECT_EQ(heard, 0);
    t->setIsOn(false);
    t->setIsOn(false);
    EXPECT_EQ(UiProbe::journal(), J{"Logic:flag false"});
    EXPECT_EQ(heard, 1);
    game.frames(1);
    EXPECT_FALSE(game.get<Image>("/Sound/Check")->enabled()) << "the checkmark follows the value";

    // Both points lie inside the toggle's square, so the small movement still counts as a click.
    tap({100, 600}, {105, 595}); // a click flips it back on
    EXPECT_TRUE(t->isOn);
    EXPECT_EQ(UiProbe::journal(), (J{"Logic:flag false", "Logic:flag true"}));
    EXPECT_TRUE(game.get<Image>("/Sound/Check")->enabled());
    tap({100, 600}, {400, 400}); // pressed, but let go elsewhere: no change
    EXPECT_TRUE(t->isOn);
    // One call came from setIsOn(false) and one from the click.
    EXPECT_EQ(heard, 2);
}

TEST_F(WidgetFixture, ASliderKeepsItsRangeAndWholeNumbers) {
    auto* s = game.get<Slider>("/Fork");
    struct Case { float set; float value; const char* fired; };
    // The cases share one slider, so each starts from the value the one before left: 5 fires
    // nothing because 0.6 has already set the value to 1.
    const Case cases[] = {
        {0.4f, 0, nullptr},          // rounds to the value it has
        {0.5f, 0, nullptr},          // halves go to even
        {0.6f, 1, "Logic:amount 1.000000"},
        {5, 1, nullptr},             // clamped to the top it already has
        {-1.5f, -1, "Logic:amount -1.000000"},
    };
    for (auto& c : cases) {
        UiProbe::journal().clear();
        s->setValue(c.set);
        EXPECT_EQ(s->value, c.value) << c.set;
        EXPECT_EQ(UiProbe::journal(), c.fired ? J{c.fired} : J{}) << c.set;
    }
    // Pointer along a bottom-to-top slider: the top sets the maximum, the middle 0.
    UiProbe::journal().clear();
    // The last case left the value at -1. Height 440 is 10 below the track's top and rounds to 1,
    // so the press fires once and the move to the middle fires once more.
    game.engine().input().pointerDown(0, {1200, 440});
    game.frames(1);
    EXPECT_EQ(s->value, 1);
    game.engine().input().pointerMove(0, {1200, 300});
    game.frames(1);
    EXPECT_EQ(s->value, 0);
    game.engine().input().pointerUp(0, {1200, 300});
    game.frames(1);
    EXPECT_EQ(UiProbe::journal(), (J{"Logic:amount 1.000000", "Logic:amount 0.000000"}));
    // The handle sits at the value: the middle of the track.
    EXPECT_NEAR(game.get<UiRect>("/Fork/Handle")->centre().y, 300, 1e-3);
}
