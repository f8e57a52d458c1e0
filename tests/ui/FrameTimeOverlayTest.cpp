/*
 * Switches a frame-time overlay on and off through its key flag and checks that the readout covers
 * about the last second of frames.
 */
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/ui/FrameTimeOverlay.h"

using namespace ly;

TEST(FrameTimeOverlay, TogglesOnItsKeyAndReadsTheLastSecond) {
    registerEngineTypes();
    FrameTimeOverlay o;
    EXPECT_TRUE(o.drawList().empty());
    o.frame(0.05f, true);
    EXPECT_TRUE(o.shown());
    EXPECT_EQ(o.drawList().size(), 1u);
    // Sixty frames of 20 ms last 1.2 s, enough to push out the 50 ms frame.
    for (int i = 0; i < 60; ++i) o.frame(0.02f, false); // the slow frame is over a second ago now
    EXPECT_EQ(o.readout(), "20.0 ms  50 fps  worst 20.0 ms");
    o.frame(0.04f, false);
    EXPECT_EQ(o.readout().substr(o.readout().find("worst")), "worst 40.0 ms");
    o.frame(0.02f, true);
    EXPECT_FALSE(o.shown());
    EXPECT_TRUE(o.drawList().empty());
}
