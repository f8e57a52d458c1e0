/*
 * Plays the built game binary as a child process and judges it by its exit code, its output and,
 * for the plays, the JSON dump it writes. Each test makes a Scratch folder, puts input scripts or
 * changed configuration into it, hands the paths over on the command line and reads the results
 * before the folder goes. Stored settings pass from one run to the next through the --data-dir
 * folder, so the two runs of the first test must keep their order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/Headless.h"

using namespace ly::test;
namespace fs = std::filesystem;

namespace {
struct Scratch {
    // The process id keeps test processes that run at the same time apart. Tests within one
    // process get the same path, which is why the constructor clears it first.
    fs::path dir = fs::temp_directory_path() / ("liftyard-services-" + std::to_string(::getpid()));
    Scratch() { fs::remove_all(dir); fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
    std::string operator/(const std::string& f) const { return (dir / f).string(); }
};
nlohmann::json readJson(const std::string& p) {
    // Parsing throws on a missing or malformed file, so a run that wrote no dump ends the test
    // here instead of giving an empty document.
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}
} // namespace

TEST(MenuServices, TheMenuCountsStartsLogsItselfAndItsBannerButtonsWork) {
    Scratch s;
    // The banner loads after 1.5 s; it is hidden at 3 s from the settings panel.
    std::ofstream(s / "hide.txt") << "5 click /Menu/Main/SettingsButton\n"
                                     "180 click /Menu/SettingsPanel/Banner/HideBanner\n";
    std::string out;
    // Both runs share this store. 200 frames leave 20 after the click at frame 180, so the dump
    // shows the banner already hidden.
    std::string common = " --headless --frames 200 --data-dir " + (s / "store");
    ASSERT_EQ(runBinary(common + " --input " + (s / "hide.txt") + " --dump " + (s / "1.json"), &out), 0) << out;
    auto first = readJson(s / "1.json");
    EXPECT_EQ(first["settings"]["gameOpenCounter"], 1);
    EXPECT_EQ(first["analytics"], nlohmann::json::array({"BaşlangıçEkran"}));
    // Stops the test on a wrong count, because the lines below read element 0.
    ASSERT_EQ(first["adverts"].size(), 1u);
    EXPECT_EQ(first["adverts"][0]["kind"], "banner");
    EXPECT_EQ(first["adverts"][0]["state"], "Loaded");
    EXPECT_EQ(first["adverts"][0]["onScreen"], false);
    auto& log = first["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), "All services are available"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Hazır olan mesajlar "), log.end());

    // The same store takes the counter from 1 to 2. Without an input script nothing clicks
    // HideBanner, so the banner is expected on screen this time.
    ASSERT_EQ(runBinary(common + " --dump " + (s / "2.json"), &out), 0) << out;
    auto second = readJson(s / "2.json");
    EXPECT_EQ(second["settings"]["gameOpenCounter"], 2);
    EXPECT_EQ(second["adverts"][0]["onScreen"], true) << "a new start shows the banner again";
    EXPECT_EQ(second["analyticsQueue"]["stored"], 2) << "both starts' events are in the store";
}

TEST(MenuServices, TheLinterChecksTheServiceSettings) {
    Scratch s;
    fs::copy(LIFTYARD_SOURCE_DATA, s.dir / "data", fs::copy_options::recursive);
    std::ofstream(s / "data/config/store.json") << R"j({ "storePage": "javascript:alert(1)", "moreGames": "" })j";
    std::ofstream(s / "data/config/adverts.json")
        << R"({ "bannerAdUnitId": "", "interstitialAdUnitId": "x", "loadDelay": -1, "failLoads": false, "extra": 1 })";
    fs::remove(s.dir / "data/config/rating.json");
    std::string out;
    EXPECT_EQ(runBinary("--lint --data " + (s / "data"), &out), 2);
    // Each message is searched for separately, so neither their order nor further messages matter.
    for (const char* line : {
             "data/config/store.json: storePage: expected an http(s) address, got \"javascript:alert(1)\"",
             "data/config/adverts.json: bannerAdUnitId: expected a non-empty text, got \"\"",
             "data/config/adverts.json: loadDelay: expected seconds from 0 to 60, got -1",
             "data/config/adverts.json: unknown setting \"extra\"",
             "data/config/rating.json: cannot read the file"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

TEST(MenuServices, FailingAdvertsAreSetInTheConfigurationAndTheMenuStillPlays) {
    Scratch s;
    fs::copy(LIFTYARD_SOURCE_DATA, s.dir / "data", fs::copy_options::recursive);
    std::ofstream(s / "data/config/adverts.json")
        << R"({ "bannerAdUnitId": "unit-under-test", "interstitialAdUnitId": "x", "loadDelay": 0.25, "failLoads": true })";
    // The 0.25 s load delay is about 15 frames, so the banner fails while the menu is still up.
    // Career is clicked at frame 60, which leaves ten frames for the scene change.
    std::ofstream(s / "play.txt") << "5 click /Menu/Main/PlayButton\n60 click /Menu/PlayPanel/Career\n";
    std::string out;
    ASSERT_EQ(runBinary("--headless --frames 70 --data " + (s / "data") + " --data-dir " + (s / "store") +
                            " --input " + (s / "play.txt") + " --dump " + (s / "d.json"), &out), 0) << out;
    auto d = readJson(s / "d.json");
    EXPECT_EQ(d["scene"]["name"], "Level Selects") << "the menu went on without its banner";
    auto& log = d["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), "House advert failed to load: unit-under-test"), log.end()) << log;
}
