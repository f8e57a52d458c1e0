// One delivery in the crane yard, played by the game binary from a script and read from its dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "support/Headless.h"
#include "support/PlayDump.h"

using namespace ly::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {
const std::string kHead =
    "/TruckCrane/Superstructure/BoomPivot/Section1/Section2/Section3/Section4/BoomHead";

Dump play(int frames, const char* scriptName = "crane_yard_play.txt") {
    fs::path script = fs::path(__FILE__).parent_path() / scriptName;
    return playDump("--scene crane_yard --frames " + std::to_string(frames) + " --input " + script.string(),
                    fs::temp_directory_path() / (script.stem().string() + "_" + std::to_string(frames) + "_" +
                                                 std::to_string(::getpid()) + ".json"));
}
} // namespace

TEST(CraneYardPlay, DeliversTheCrateToTheSetDownArea) {
    // Mid-slew: the crate hangs on the hook, clear of the ground, and the boom keys work.
    Dump mid = play(400);
    json crane = mid.fields("/TruckCrane", "CraneController");
    EXPECT_TRUE(crane["onOffCrane_Bool"].get<bool>());
    EXPECT_FALSE(crane["onHook_Bool"].get<bool>());
    EXPECT_TRUE(crane["startArrow_Bool"].get<bool>());
    EXPECT_NE(mid.component(kHead + "/Hook", "ConfigurableJoint"), nullptr);
    EXPECT_FALSE(mid.fields(kHead + "/Hook", "RigidBody")["isKinematic"].get<bool>());
    EXPECT_NE(mid.component("/Crate/Load", "FixedJoint"), nullptr);
    EXPECT_FALSE(mid.fields("/Crate/Load", "Props")["cargoCapture_Bool"].get<bool>());
    EXPECT_NE(mid.component("/Crate/Load/Slings", "LineRenderer"), nullptr);
    EXPECT_GT(mid.y("/Crate/Load"), 0.15f);
    float rotZ = mid.fields("/CranePanel", "InfoPanelCrane")["rotZ"].get<float>();
    EXPECT_LT(rotZ, -30);
    EXPECT_GT(rotZ, -60);
    EXPECT_EQ(mid.fields("/CranePanel/Indicators/TextStartCrane", "Text")["text"], "D");

    // After a quarter turn the crate is set down inside the painted area and let go.
    Dump end = play(830);
    const json& crate = end.object("/Crate/Load");
    float x = crate["position"][0].get<float>(), z = crate["position"][2].get<float>();
    EXPECT_NEAR(x, 9.6f, 2.0f);
    EXPECT_NEAR(z, -1.3f, 2.0f);
    EXPECT_NEAR(end.y("/Crate/Load"), 0.0f, 0.05f);
    EXPECT_EQ(end.component("/Crate/Load", "FixedJoint"), nullptr);
    EXPECT_EQ(end.component("/Crate/Load/Slings", "LineRenderer"), nullptr);
    EXPECT_TRUE(end.fields("/Crate/Load", "Props")["cargoCapture_Bool"].get<bool>());
    EXPECT_NEAR(end.fields("/CranePanel", "InfoPanelCrane")["rotZ"].get<float>(), -90, 0.5f);
    EXPECT_EQ(end.fields("/CranePanel/Indicators/TextRotation", "Text")["text"], "-90");
    // The hook was hauled back up off the crate.
    EXPECT_GT(end.y(kHead + "/Hook"), end.y("/Crate/Load") + 1.5f);
    // The other loads were not disturbed.
    EXPECT_NEAR(end.object("/BrickPallet/Load")["position"][0].get<float>(), -6.5f, 0.05f);
}

TEST(CraneYardPlay, PanelButtonsDriveTheCrane) {
    Dump d = play(134, "crane_yard_touch.txt");
    json crane = d.fields("/TruckCrane", "CraneController");
    EXPECT_TRUE(crane["onOffCrane_Bool"].get<bool>()) << "switched on by its button";
    // One second of the slew button at 9 degrees a second; its release cleared the latch.
    EXPECT_NEAR(d.object("/TruckCrane/Superstructure")["localRotation"][1].get<float>(), 9, 0.05f);
    EXPECT_FALSE(crane["kabinsag"].get<bool>());
    // The touch release switches only the physics: the key logic still sees a stowed hook.
    EXPECT_TRUE(crane["onHook_Bool"].get<bool>());
    EXPECT_FALSE(crane["startArrow_Bool"].get<bool>());
    EXPECT_FALSE(d.fields(kHead + "/Hook", "RigidBody")["isKinematic"].get<bool>());
    EXPECT_NEAR(crane["limitHook"].get<float>(), 0.8f, 0.03f); // half a second at 1.6 m/s
    EXPECT_LT(d.y(kHead + "/Hook"), d.y(kHead + "/HookStow") - 0.4f);
}
