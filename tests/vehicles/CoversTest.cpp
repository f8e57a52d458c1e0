// Trailer covers and cabin doors: toggling, easing without overshoot, reversing mid-motion, a
// key bound to two parts, and covers of an inactive body.
#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Node.h"
#include "vehicles/Cabin.h"
#include "vehicles/Probe.h"
#include "vehicles/Trailer2.h"

namespace ly::test {
namespace {

const char* kCoversScene = R"({"objects": [
  {"name": "Keys", "components": [{"type": "KeyController"}]},
  {"name": "Body", "components": [{"type": "Trailer2", "keyControllerScript": "/Keys",
      "cover0": "/Body/Left", "cover1": "/Body/Right", "cover2": "/Body/Back",
      "angelFB_coverLeft": 90, "angelFB_coverRight": 90, "angelFB_coverBack": -60}],
   "children": [{"name": "Left"}, {"name": "Right", "rotation": [0, 30, 0]}, {"name": "Back"}]},
  {"name": "Cab", "components": [{"type": "AudioSource"},
     {"type": "Cabin", "Door_Left": "/Cab/DL", "keyLeftDoor": "K", "angelFB_LeftDoor": 70,
      "Door_Right": "/Cab/DR", "keyRightDoor": "L", "angelFB_RightDoor": -70,
      "Window_Left": "/Cab/WL", "keyLeftWindow": "M", "angelFB_LeftWindow": 0,
      "Window_Right": "/Cab/WR", "keyRightWindow": "K", "angelFB_RightWindow": 40,
      "doorS": "audio/door.wav"}],
   "children": [{"name": "DL"}, {"name": "DR"}, {"name": "WL"}, {"name": "WR"}]}
]})";

Quat local(HeadlessGame& g, const char* path) { return g.find(path)->localRotation(); }

TEST(Covers, OpenEasesToTheTargetAndReversesMidMotionWithoutOvershoot) {
    HeadlessGame g;
    g.load(std::string(kCoversScene));
    g.frames(1);
    const Quat start[] = {local(g, "/Body/Left"), local(g, "/Body/Right"), local(g, "/Body/Back")};
    const Quat open[] = {start[0] * Quat::angleAxis(-90, Vec3::forward()),
                         start[1] * Quat::angleAxis(90, Vec3::forward()),
                         start[2] * Quat::angleAxis(-60, Vec3::right())};
    const char* paths[] = {"/Body/Left", "/Body/Right", "/Body/Back"};
    tap(g, Key::Digit0);
    g.frames(180);
    for (int i = 0; i < 3; ++i) EXPECT_LT(angleBetween(local(g, paths[i]), open[i]), 0.05f) << paths[i];
    // Shut again, and reverse to open after a quarter of a second.
    tap(g, Key::Digit0);
    g.frames(15);
    tap(g, Key::Digit0);
    float last[3];
    for (int i = 0; i < 3; ++i) last[i] = angleBetween(local(g, paths[i]), open[i]);
    for (int f = 0; f < 240; ++f) {
        g.frames(1);
        for (int i = 0; i < 3; ++i) {
            float gap = angleBetween(local(g, paths[i]), open[i]);
            ASSERT_LE(gap, last[i] + 1e-3f) << paths[i] << " frame " << f;
            // Never past the target: the part stays on the arc from the start to the open pose.
            ASSERT_LE(angleBetween(local(g, paths[i]), start[i]), angleBetween(start[i], open[i]) + 1e-2f);
            last[i] = gap;
        }
    }
    EXPECT_FALSE(fieldOf<bool>(g.get<Trailer2>("/Body"), "a"));
}

TEST(Covers, InactiveBodyIgnoresTheKey) {
    HeadlessGame g;
    g.load(std::string(kCoversScene));
    g.frames(1);
    g.find("/Body")->setActive(false);
    tap(g, Key::Digit0);
    g.frames(30);
    g.find("/Body")->setActive(true);
    g.frames(30);
    EXPECT_TRUE(fieldOf<bool>(g.get<Trailer2>("/Body"), "a"));
    EXPECT_LT(angleBetween(local(g, "/Body/Left"), Quat::identity()), 1e-3f);
}

TEST(Covers, CabinKeyBoundToTwoPartsTogglesBothWithTwoSounds) {
    HeadlessGame g;
    g.load(std::string(kCoversScene));
    g.frames(1);
    auto* cabin = g.get<Cabin>("/Cab");
    tap(g, Key::K);
    EXPECT_FALSE(fieldOf<bool>(cabin, "a"));
    EXPECT_FALSE(fieldOf<bool>(cabin, "d"));
    EXPECT_TRUE(fieldOf<bool>(cabin, "b"));
    EXPECT_EQ(g.get<AudioSource>("/Cab")->oneShotCount(), 2);
    g.frames(240);
    EXPECT_LT(angleBetween(local(g, "/Cab/DL"), Quat::angleAxis(70, Vec3::up())), 0.05f);
    EXPECT_LT(angleBetween(local(g, "/Cab/WR"), Quat::angleAxis(40, Vec3::up())), 0.05f);
    // A zero angle only flips the flag and plays the sound.
    tap(g, Key::M);
    EXPECT_FALSE(fieldOf<bool>(cabin, "c"));
    EXPECT_LT(angleBetween(local(g, "/Cab/WL"), Quat::identity()), 1e-3f);
    // Open then shut returns exactly to the start; a negative angle opens the other way.
    tap(g, Key::L);
    g.frames(240);
    EXPECT_LT(angleBetween(local(g, "/Cab/DR"), Quat::angleAxis(-70, Vec3::up())), 0.05f);
    tap(g, Key::L);
    g.frames(300);
    EXPECT_LT(angleBetween(local(g, "/Cab/DR"), Quat::identity()), 0.05f);
}

} // namespace
} // namespace ly::test
