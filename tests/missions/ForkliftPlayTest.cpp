// The warehouse yard played by the game binary from scripts and read from its dump: a whole
// delivery cycle and the next pick-up in the untimed and in the timed mode (which runs out of
// time), and the on-screen pedals, wheel and mast slider.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "platform/Settings.h"
#include "support/Headless.h"
#include "support/PlayDump.h"

namespace ly::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A settings folder of its own, with the game mode the menu would have stored.
std::string storeWithMode(const std::string& mode) {
    // The process id keeps test processes that run side by side out of each other's stores:
    // TimeMode in process 4242 gives liftyard-forklift-TimeMode-4242.
    fs::path dir = fs::temp_directory_path() / ("liftyard-forklift-" + (mode.empty() ? std::string("free") : mode) +
                                                "-" + std::to_string(::getpid()));
    // Two tests here pass the same mode and so share this path within one process. If an ASSERT
    // ends the first before its own remove_all, the second still starts from an empty store.
    fs::remove_all(dir);
    {
        // The game lives only in this block, so it is gone before play() points the binary at the
        // same folder.
        HeadlessGame g(HeadlessOptions::withStore(dir.string()));
        Settings::setString("GameMode", mode);
        Settings::flush();
    }
    return dir.string();
}

// Each call runs the scene from its start for the given number of frames, so a later checkpoint
// replays the whole script instead of continuing an earlier run. What carries over between calls
// is the store. The script is found beside this source file, and the frame count in the dump's
// name keeps the runs of one test apart.
Dump play(const std::string& store, int frames, const char* scriptName) {
    fs::path script = fs::path(__FILE__).parent_path() / scriptName;
    return playDump("--scene depo --frames " + std::to_string(frames) + " --data-dir " + store + " --input " +
                        script.string(),
                    fs::path(store) / ("dump_" + std::to_string(frames) + ".json"));
}

TEST(ForkliftPlay, DeliversAndPicksUpTheNextPalletUntimed) {
    std::string store = storeWithMode("");
    Dump carried = play(store, 900, "depo_delivery.txt");
    const json* load = carried.tagged("Cargo");
    ASSERT_NE(load, nullptr);
    EXPECT_GT((*load)["position"][1].get<float>(), 0.1f) << "the pallet rides on the forks";
    EXPECT_TRUE(carried.object("/FinishTarget")["active"]) << "lifting it showed the target";
    EXPECT_TRUE(carried.fields("/Forklift/Arrow", "arrowDirection")["isFinish"]);
    EXPECT_FALSE(carried.object("/DeliveryHud/Countdown")["active"]) << "no countdown outside the timed mode";

    Dump delivered = play(store, 1800, "depo_delivery.txt");
    EXPECT_EQ(delivered.fields("/PausePanel", "GameManager")["CollectedCargo"], 1);
    EXPECT_EQ(delivered.text("/DeliveryHud/CargoPlate/Count"), "1");
    EXPECT_FALSE(delivered.object("/FinishTarget")["active"]) << "hidden until the next pick-up";
    load = delivered.tagged("Cargo");
    ASSERT_NE(load, nullptr) << "a new pallet waits";
    EXPECT_NEAR((*load)["position"][2].get<float>(), -1.5f, 0.05f);

    Dump next = play(store, 2700, "depo_delivery.txt");
    EXPECT_TRUE(next.object("/FinishTarget")["active"]) << "the next pick-up shows the target again";
    // Still 1 although the second pallet has been picked up: a load counts on delivery, not on
    // lifting.
    EXPECT_EQ(next.fields("/PausePanel", "GameManager")["CollectedCargo"], 1);
    EXPECT_EQ(next.doc["timeScale"], 1);
    fs::remove_all(store);
}

TEST(ForkliftPlay, TimedModeGainsTheBonusAndEndsWhenTimeRunsOut) {
    std::string store = storeWithMode("TimeMode");
    Dump before = play(store, 300, "depo_delivery.txt");
    json timer = before.fields("/DeliveryHud/Countdown", "TimerScript");
    // Frame 300 lies before the pick-up at frame 384, so the clock has not moved yet and can be
    // compared exactly.
    EXPECT_EQ(timer["TimerValue"], 75) << "armed: waits for the first pick-up";
    EXPECT_EQ(before.text("/DeliveryHud/Countdown/Value"), "75.00");

    // At 60 frames a second the 22.6 s of carrying are 1356 frames, which puts the delivery near
    // frame 1740, just inside this run.
    Dump delivered = play(store, 1800, "depo_delivery.txt");
    timer = delivered.fields("/DeliveryHud/Countdown", "TimerScript");
    EXPECT_FALSE(timer["TimedMode"]) << "stopped until the next pick-up";
    // Carried from frame 384 to the delivery about 22.6 s later: 75 - 22.6 + 30.
    EXPECT_NEAR(timer["TimerValue"].get<float>(), 82.4f, 1.0f);
    EXPECT_EQ(delivered.fields("/PausePanel", "GameManager")["CollectedCargo"], 1);

    // The clock holds about 82.4 s, or 4944 frames, and runs on from the second pick-up. It
    // reaches zero by frame 7600 only if that pick-up comes before about frame 2656, so a slower
    // script needs a longer run here.
    Dump over = play(store, 7600, "depo_delivery.txt");
    timer = over.fields("/DeliveryHud/Countdown", "TimerScript");
    EXPECT_EQ(timer["TimerValue"], 0);
    EXPECT_TRUE(over.object("/DeliveryHud/GameOver")["active"]);
    EXPECT_EQ(over.text("/DeliveryHud/GameOver/Card/Loads"), "1");
    EXPECT_EQ(over.text("/DeliveryHud/GameOver/Card/Money"), "150");
    EXPECT_EQ(over.doc["timeScale"], 0) << "game time stands still";
    fs::remove_all(store);
}

TEST(ForkliftPlay, OnScreenPedalsWheelAndSlider) {
    std::string store = storeWithMode("");
    Dump gas = play(store, 100, "depo_touch.txt");
    EXPECT_GT(gas.fields("/Forklift", "RigidBody")["velocity"][2].get<float>(), 2.0f) << "the pedal drives forward";
    EXPECT_TRUE(gas.logged("GasDown"));

    Dump turning = play(store, 130, "depo_touch.txt");
    json wheel = turning.fields("/Forklift", "SteeringWheel");
    EXPECT_NEAR(wheel["wheelAngle"].get<float>(), 90, 1e-3);
    // The expected value is -26.1, opposite in sign to the wheel's +90.
    EXPECT_NEAR(turning.fields("/Forklift/WheelColRL", "WheelCollider")["steerAngle"].get<float>(), -58 * 0.45f, 1e-3)
        << "the rear pair steers against the turn";
    EXPECT_EQ(turning.fields("/Forklift/WheelColFL", "WheelCollider")["steerAngle"], 0);

    Dump lifted = play(store, 300, "depo_touch.txt");
    EXPECT_EQ(lifted.fields("/Forklift", "SteeringWheel")["wheelAngle"], 0) << "sprung back";
    // The steering wheel is already back at 0, so this reads the heading that the finished turn
    // left behind.
    EXPECT_GT(lifted.object("/Forklift")["rotation"][1].get<float>(), 8) << "and the machine turned right";
    EXPECT_EQ(lifted.fields("/ForkHud/MastSlider", "Slider")["value"], 1);
    EXPECT_GT(lifted.object("/Forklift/Carriage")["localPosition"][1].get<float>(), 0.5f);

    Dump back = play(store, 400, "depo_touch.txt");
    // A machine that has merely stopped would read about 0, so the bound lies below zero to demand
    // real backward motion.
    EXPECT_LT(back.fields("/Forklift", "RigidBody")["velocity"][2].get<float>(), -0.1f) << "the brake pedal reverses";
    EXPECT_TRUE(back.logged("brake"));
    fs::remove_all(store);
}

} // namespace
} // namespace ly::test
