// A scripted play of the free yard: start the truck, reverse under the trailer, couple, and
// drive off with it. Everything is read back from the run's dump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Headless.h"

namespace ly::test {
namespace {

const nlohmann::json* object(const nlohmann::json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

const nlohmann::json* fields(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    if (auto* o = object(dump, path))
        for (auto& c : (*o)["components"])
            if (c["type"] == type) return &c["fields"];
    return nullptr;
}

float distance(const nlohmann::json& a, const nlohmann::json& b) {
    float s = 0;
    for (int i = 0; i < 3; ++i) s += std::pow(a[i].get<float>() - b[i].get<float>(), 2.0f);
    return std::sqrt(s);
}

nlohmann::json play(const std::string& script, int frames) {
    auto dir = std::filesystem::temp_directory_path() / ("serbest_play_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "input.txt") << script;
    std::string out;
    int rc = runBinary("--headless --scene serbest --dt 0.02 --frames " + std::to_string(frames) +
                           " --data-dir " + (dir / "store").string() + " --input " +
                           (dir / "input.txt").string() + " --dump " + (dir / "dump.json").string(),
                       &out);
    EXPECT_EQ(rc, 0) << out;
    nlohmann::json dump;
    std::ifstream in(dir / "dump.json");
    if (in) dump = nlohmann::json::parse(in);
    std::filesystem::remove_all(dir);
    return dump;
}

TEST(SerbestPlay, StartReverseCoupleAndDriveOffWithTheTrailer) {
    // One physics step a frame: 50 frames a second.
    const char* script =
        "2 call /Controls ONOFFTruckCrane.StartTruck\n"
        "5 down S\n"     // reverse toward the trailer: the fifth wheel's lock stops the kingpin
        "300 up S\n"     // on the coupling point
        "340 tap Digit9\n"
        "360 down W\n";  // drive off
    nlohmann::json d = play(script, 900);
    ASSERT_TRUE(d.contains("objects"));
    EXPECT_EQ(d["scene"]["name"], "serbest");

    auto* power = fields(d, "/Controls", "ONOFFTruckCrane");
    auto* trailer = fields(d, "/Trailer", "Trailer");
    auto* joint = fields(d, "/Trailer", "ConfigurableJoint");
    ASSERT_TRUE(power && trailer && joint);
    EXPECT_FALSE((*power)["startTruck_Bool"].get<bool>()) << "the truck's engine runs";
    EXPECT_FALSE((*trailer)["key_joinTrailer_Bool"].get<bool>()) << "coupled";
    EXPECT_EQ((*joint)["connectedBody"], "/Truck");
    EXPECT_FLOAT_EQ((*trailer)["motorTrailer"].get<float>(), 0.01f);
    EXPECT_NEAR((*object(d, "/Trailer/Stand"))["localPosition"][1].get<float>(), 0.2f, 1e-4) << "stand stowed";

    // Both have left the parking place together, the coupling points still joined.
    auto& truckPos = (*object(d, "/Truck"))["position"];
    auto& trailerPos = (*object(d, "/Trailer"))["position"];
    EXPECT_GT(trailerPos[2].get<float>(), 10.0f) << "the trailer started at z = -8";
    EXPECT_GT(truckPos[2].get<float>(), trailerPos[2].get<float>());
    EXPECT_LT(distance((*object(d, "/Truck/PointTruck"))["position"], (*object(d, "/Trailer/PointTrailer"))["position"]), 0.3f);
    auto& v = (*fields(d, "/Truck", "RigidBody"))["velocity"];
    EXPECT_GT(v[2].get<float>(), 5.0f) << "still pulling away";
    // Upright: neither body has rolled or pitched far.
    for (const char* path : {"/Truck", "/Trailer"}) {
        auto& r = (*object(d, path))["rotation"];
        for (int axis : {0, 2}) {
            float a = r[axis].get<float>();
            EXPECT_LT(std::min(a, 360 - a), 5.0f) << path;
        }
    }
}

} // namespace
} // namespace ly::test
