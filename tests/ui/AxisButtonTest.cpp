// On-screen controls of the virtual-input layer: held buttons add to their axis.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "platform/Input.h"
#include "support/Headless.h"

using namespace ly;
using namespace ly::test;

// Gas gives 1 and Brake -1 to the same axis, whose value is the sum over the held buttons: 1, then
// 0, then -1, then 0. The two pointers have different ids so that both buttons can be held at
// once, and a frame runs after each change before the axis is read.
TEST(AxisButton, HeldButtonsAddToTheirAxisAndGiveItBackWhenLetGo) {
    HeadlessGame g;
    g.load(R"({"objects": [
      {"name": "Gas", "components": [{"type": "UiRect", "position": [100, 100], "size": [80, 80]},
        {"type": "Image"}, {"type": "AxisButton", "axis": "Vertical", "value": 1}]},
      {"name": "Brake", "components": [{"type": "UiRect", "position": [300, 100], "size": [80, 80]},
        {"type": "Image"}, {"type": "AxisButton", "axis": "Vertical", "value": -1}]}]})");
    auto& in = g.engine().input();
    g.frames(1);
    in.pointerDown(1, {100, 100});
    g.frames(1);
    EXPECT_FLOAT_EQ(Input::axis("Vertical"), 1);
    in.pointerDown(2, {300, 100});
    g.frames(1);
    EXPECT_FLOAT_EQ(Input::axis("Vertical"), 0) << "both held: they cancel";
    in.pointerUp(1, {100, 100});
    g.frames(1);
    EXPECT_FLOAT_EQ(Input::axis("Vertical"), -1);
    // Pointer 2 is never lifted, so hiding the button must by itself withdraw the -1; otherwise
    // the axis would stay at -1 with nothing left to release.
    g.find("/Brake")->setActive(false); // hidden while held: its share goes
    g.frames(1);
    EXPECT_FLOAT_EQ(Input::axis("Vertical"), 0);
    EXPECT_FLOAT_EQ(Input::virtualAxis("Vertical"), 0);
}
