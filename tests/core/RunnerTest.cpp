/*
 * Runs the program through its command line and judges it by exit code, printed text and the JSON
 * state it dumps. Exit code 0 means success, and 2 covers lint problems, unknown options, bad
 * input scripts and unknown scenes. Tests that need files write them to a Scratch folder first,
 * pass the paths as arguments and read the dumps back afterwards. Input scripts name a frame for
 * each click or key, so a run can be repeated exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/Headless.h"

using namespace ly::test;
namespace fs = std::filesystem;

namespace {
// Reads in binary mode so that dumps can be compared byte for byte. A file that cannot be opened
// gives an empty string, so callers must check for that.
std::string readAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
// A working folder named after the process id, so test processes running side by side do not
// collide. Two objects alive in one process would share the folder, and the second would empty it.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("liftyard-runner-" + std::to_string(::getpid()));
    Scratch() { fs::remove_all(dir); fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
    std::string operator/(const std::string& f) const { return (dir / f).string(); }
};
} // namespace

TEST(Runner, ShippedDataPassesTheLinter) {
    std::string out;
    EXPECT_EQ(runBinary("--lint", &out), 0) << out;
}

TEST(Runner, FieldDocsListEveryComponentWithRangesAndStateMarked) {
    std::string out;
    ASSERT_EQ(runBinary("--field-docs", &out), 0) << out;
    // Each line is matched as exact text, so the column order and number format count too, such as
    // 1e+07. The last column tells required fields and run-time state from plain ones.
    for (const char* line : {"## CraneController", "## RotatePosA", "| `mass` | float | 0 .. 1e+07 kg |  |",
                             "| `myRotAxis` | name: XAxis, YAxis, ZAxis |  |  |",
                             "| `target` | reference to Node |  | required |",
                             "| `onOffCrane_Bool` | bool |  |  |", "| `stopHook` | bool |  | run-time state |"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
}

TEST(Runner, LinterReportsEveryProblemOfABrokenCopy) {
    Scratch s;
    fs::copy(LIFTYARD_SOURCE_DATA, s.dir / "data", fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts. Two bad types on one object show that checking goes on after the first
    // problem.
    std::ofstream(s / "data/scenes/Giris.json")
        << R"({"objects": [{"name": "M", "components": [{"type": "NoSuchThing"}, {"type": "Nope2"}]}]})";
    std::string out;
    EXPECT_EQ(runBinary("--lint --data " + (s / "data"), &out), 2);
    EXPECT_NE(out.find("data/scenes/Giris.json: /M: unknown component type \"NoSuchThing\""), std::string::npos) << out;
    EXPECT_NE(out.find("data/scenes/Giris.json: /M: unknown component type \"Nope2\""), std::string::npos) << out;
}

TEST(Runner, BadCommandLinesAndScriptsExitWithTwo) {
    Scratch s;
    std::string out;
    EXPECT_EQ(runBinary("--fly", &out), 2);
    EXPECT_NE(out.find("unknown option --fly"), std::string::npos);
    EXPECT_NE(out.find("usage:"), std::string::npos);
    std::ofstream(s / "bad.txt") << "1 down A\nnope\n";
    EXPECT_EQ(runBinary("--headless --frames 3 --data-dir " + (s / "store") + " --input " + (s / "bad.txt"), &out), 2);
    EXPECT_NE(out.find(s / "bad.txt" + ":2:"), std::string::npos) << out;
    EXPECT_EQ(runBinary("--headless --frames 3 --scene no_such_scene --data-dir " + (s / "store"), &out), 2);
    EXPECT_EQ(runBinary("--version", &out), 0);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(out.rfind("liftyard ", 0), 0u);
}

TEST(Runner, EveryBuildListSceneRunsAndTwoRunsDumpTheSameBytes) {
    Scratch s;
    std::ifstream list(std::string(LIFTYARD_SOURCE_DATA) + "/scenes.json");
    nlohmann::json doc = nlohmann::json::parse(list);
    // Starts the truck where there is one (elsewhere the click only logs), drives and steers, so
    // the comparison covers engines, wheels and joints, not just standing scenes.
    std::ofstream(s / "in.txt") << "2 click /DrivingHud/Engines/TruckEngine\n3 click /Controls/EngineButton\n"
                                   "40 down W\n120 down D\n160 up W\n170 tap Space\n180 mouse 3 4\n";
    for (auto& name : doc["scenes"]) {
        // The quotes keep a scene name with spaces, such as "Level Selects", together as one
        // argument.
        std::string args = "--headless --frames 200 --scene '" + name.get<std::string>() +
                           "' --input " + (s / "in.txt");
        std::string out;
        // Both runs must start from an empty store; otherwise the second could load settings saved
        // by the first and differ for that reason.
        fs::remove_all(s / "store");
        ASSERT_EQ(runBinary(args + " --data-dir " + (s / "store") + " --dump " + (s / "a.json"), &out), 0) << out;
        fs::remove_all(s / "store");
        ASSERT_EQ(runBinary(args + " --data-dir " + (s / "store") + " --dump " + (s / "b.json"), &out), 0) << out;
        std::string a = readAll(s / "a.json");
        // Two missing dumps would both read as empty and compare equal, so emptiness is ruled out
        // first.
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, readAll(s / "b.json")) << name;
        auto dump = nlohmann::json::parse(a);
        EXPECT_EQ(dump["frame"], 200);
        // The transition screen moves on to the level list by itself after three seconds.
        EXPECT_EQ(dump["scene"]["name"], name == "Gecis" ? "Level Selects" : name);
    }
}

TEST(Runner, MenuButtonsLeadThroughTheSelectionScreenToAYard) {
    Scratch s;
    // Each click needs the screen opened by the one before it, so the frame numbers leave time for
    // the change. The last click at frame 60 leaves 20 frames for the yard to load.
    std::ofstream(s / "nav.txt") << "5 click /Menu/Main/PlayButton\n40 click /Menu/PlayPanel/Career\n"
                                    "60 click /LevelSelect/Grid/Level_Vinç_Sahası\n";
    std::string out;
    ASSERT_EQ(runBinary("--headless --frames 80 --input " + (s / "nav.txt") + " --dump " + (s / "d.json") +
                            " --data-dir " + (s / "store"), &out), 0) << out;
    auto dump = nlohmann::json::parse(readAll(s / "d.json"));
    EXPECT_EQ(dump["scene"]["name"], "crane_yard");
    EXPECT_EQ(dump["scene"]["index"], 11);
}
