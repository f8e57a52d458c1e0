// Every level played by the game binary from the main menu to its success panel and on to the
// level list, read from the run's dump; then a new process reads the level list from the
// stored profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/store/LevelProfileStore.h"
#include "support/Headless.h"

using namespace ly::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

struct LevelPlay {
    const char* level;   ///< configured name
    const char* card;    ///< its card in the level list
    const char* script;  ///< played from the level's first frame
    const char* panel;   ///< the success panel the script's last click is on
    const char* unlocks; ///< a level that completing this one opens, or nullptr
    bool recorded;       ///< the success panel records stars and completion
    int opensAfter = 0;  ///< how many of the crane levels "1", "2", "3" must be completed first
};

// The player has completed the levels before this one (each opens the next).
void completeEarlierLevels(const fs::path& store, int n) {
    ly::LevelProfileStore profile(store.string(), [](const std::string&) {});
    for (int i = 1; i <= n; ++i) profile.setCompleted(std::to_string(i), true);
}

// Menu → Play → Career → the level's card; the level's first frame is frame kLevelStart + 1.
constexpr int kLevelStart = 64;
std::string menuPrefix(const std::string& card) {
    return "5 click /Menu/Main/PlayButton\n40 click /Menu/PlayPanel/Career\n"
           "60 click /LevelSelect/Grid/" + card + "\n";
}

// The level's script moved to start where the level comes up; returns the last frame.
int shifted(const std::string& file, std::ostream& out) {
    std::ifstream in(fs::path(__FILE__).parent_path() / file);
    std::string line;
    int last = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        int frame;
        s >> frame;
        std::string rest;
        std::getline(s, rest);
        last = frame + kLevelStart;
        out << last << rest << "\n";
    }
    return last;
}

struct Played {
    json dump;
    const json* object(const std::string& path) const {
        for (const json& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    bool active(const std::string& path) const {
        const json* o = object(path);
        return o && (*o)["activeInHierarchy"].get<bool>();
    }
    json fields(const std::string& path, const std::string& type) const {
        if (const json* o = object(path))
            for (const json& c : (*o)["components"])
                if (c["type"] == type) return c["fields"];
        return json::object();
    }
};

Played run(const std::string& args, const fs::path& dir) {
    fs::path out = dir / "dump.json";
    std::string log;
    int rc = runBinary("--headless " + args + " --data-dir " + (dir / "store").string() +
                           " --dump " + out.string(),
                       &log);
    EXPECT_EQ(rc, 0) << log;
    Played r;
    std::ifstream in(out);
    if (in.good()) in >> r.dump;
    return r;
}

class LevelPlayTest : public ::testing::TestWithParam<LevelPlay> {
protected:
    fs::path dir = fs::temp_directory_path() / ("liftyard-levelplay-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir), fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(LevelPlayTest, PlaysFromTheMenuToTheSuccessPanelAndTheListRemembersIt) {
    const LevelPlay& p = GetParam();
    std::ofstream script(dir / "play.txt");
    script << menuPrefix(p.card);
    int click = shifted(p.script, script);
    script.close();
    std::string input = " --input " + (dir / "play.txt").string();
    completeEarlierLevels(dir / "store", p.opensAfter);

    // Just before the last click the success panel is up and the player is in the level.
    Played before = run("--frames " + std::to_string(click - 1) + input, dir);
    EXPECT_EQ(before.dump["settings"]["GameMode"], "Career");
    EXPECT_EQ(before.dump["levels"]["current"], p.level);
    EXPECT_TRUE(before.active(p.panel)) << p.level;
    EXPECT_EQ(before.dump["timeScale"], 1);
    fs::remove_all(dir / "store");
    completeEarlierLevels(dir / "store", p.opensAfter);

    // Its button leads on through the loading screen (and the transition) to the level list.
    Played after = run("--frames " + std::to_string(click + 260) + input, dir);
    EXPECT_EQ(after.dump["scene"]["name"], "Level Selects");
    const json& events = after.dump["analytics"];
    auto reported = [&](const std::string& e) {
        return std::count(events.begin(), events.end(), e);
    };
    EXPECT_EQ(reported("LevelSecmeEkran"), 2) << events; // the list, before and after the level
    EXPECT_EQ(reported("Oyun Loading Ekrani"), p.recorded ? 2 : 1) << events;
    EXPECT_EQ(reported("Bolum_" + before.dump["scene"]["name"].get<std::string>()), 1) << events;
    const json& profile = after.dump["levels"]["profile"];
    if (p.recorded) {
        ASSERT_TRUE(profile.contains(p.level)) << profile.dump();
        EXPECT_TRUE(profile[p.level]["completed"].get<bool>());
        for (const char* star : {"star_1", "star_2", "star_3"})
            EXPECT_TRUE(profile[p.level]["properties"][star].get<bool>()) << star;
    } else {
        EXPECT_FALSE(profile.contains(p.level));
    }

    // A new process shows the level list from the stored profile.
    Played list = run("--scene 'Level Selects' --frames 3", dir);
    std::string card = "/LevelSelect/Grid/" + std::string(p.card);
    EXPECT_EQ(list.active(card + "/Done"), p.recorded);
    EXPECT_EQ(list.fields(card + "/Stars", "Text")["text"], p.recorded ? "★★★" : "☆☆☆");
    if (p.unlocks) {
        EXPECT_FALSE(list.active("/LevelSelect/Grid/" + std::string(p.unlocks) + "/Lock"));
        EXPECT_TRUE(list.fields("/LevelSelect/Grid/" + std::string(p.unlocks), "Button")["interactable"]
                        .get<bool>());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, LevelPlayTest,
    ::testing::Values(
        LevelPlay{"1", "Level_1", "level1_play.txt", "/SuccessPanel", "Level_2", true},
        LevelPlay{"2", "Level_2", "level2_play.txt", "/SuccessPanel", "Level_3", true, 1},
        LevelPlay{"3", "Level_3", "level3_play.txt", "/SuccessPanel", "Level_4", true, 2},
        LevelPlay{"4", "Level_4", "level4_play.txt", "/SuccessPanel", nullptr, true, 3},
        LevelPlay{"serbest", "Level_serbest", "serbest_play.txt", "/SuccessPanel", nullptr, true},
        LevelPlay{"Kazıcı", "Level_Kazıcı", "backhoe_site_play.txt", "/SuccessPanel", nullptr, true},
        LevelPlay{"Eğitim 1", "Level_Eğitim_1", "ogretici_play.txt", "/WinPanel", nullptr, false},
        LevelPlay{"Eğitim 2", "Level_Eğitim_2", "ogretici2_play.txt", "/WinPanel", nullptr, false}),
    [](const auto& info) {
        std::string n = info.param.script;
        return n.substr(0, n.find('_'));
    });

} // namespace

namespace {

TEST(LevelPause, ThePauseButtonFreezesTheLevelAndThePanelResumesOrRestartsIt) {
    fs::path dir = fs::temp_directory_path() / ("liftyard-pause-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "pause.txt") << "2 call /Controls ONOFFTruckCrane.StartCrane\n"
                                        "10 click /MissionHud/PauseButton\n"
                                        "60 click /PausePanel/Card/Resume\n";
    std::ofstream(dir / "restart.txt") << "10 click /MissionHud/PauseButton\n"
                                          "60 click /PausePanel/Card/Restart\n";
    Played paused = run("--scene 1 --frames 50 --input " + (dir / "pause.txt").string(), dir);
    EXPECT_EQ(paused.dump["timeScale"], 0);
    EXPECT_EQ(paused.fields("/PausePanel", "Animator")["state"], "Shown");
    Played resumed = run("--scene 1 --frames 90 --input " + (dir / "pause.txt").string(), dir);
    EXPECT_EQ(resumed.dump["timeScale"], 1);
    EXPECT_EQ(resumed.fields("/PausePanel", "Animator")["state"], "Hidden");
    // Frozen for 50 frames of the 90: the level's clock ran for the other 40.
    EXPECT_NEAR(resumed.dump["time"].get<double>(), 40.0 / 60, 0.05);
    Played restarted = run("--scene 1 --frames 70 --input " + (dir / "restart.txt").string(), dir);
    EXPECT_EQ(restarted.dump["timeScale"], 1);
    EXPECT_EQ(restarted.dump["scene"]["name"], "1");
    EXPECT_LT(restarted.dump["time"].get<double>(), 0.2); // a fresh start of the level
    fs::remove_all(dir);
}

} // namespace
