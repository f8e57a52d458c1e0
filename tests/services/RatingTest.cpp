/*
 * Replays application starts on a settings folder that outlives each game, and checks when the
 * rating dialog asks and what an answer changes later. start() plays one whole start: it
 * configures the prompt, loads the menu, clicks the answer and destroys the game on return, so the
 * next start knows just what was stored. The last test needs no restart and looks at the order of
 * the scene's roots.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Settings.h"
#include "services/ServiceFixture.h"

using namespace ly;
using namespace ly::test;
namespace fs = std::filesystem;

namespace {

const char* kMenu = R"({ "objects": [ { "name": "Giris", "components": [
    { "type": "RateAppPrompt" }, { "type": "GameManagerr", "ratePrompt": "/Giris" } ] } ] })";

struct TempStore {
    // The counter gives each store of this process its own path, so the rows of a table do not
    // inherit each other's answers.
    std::string path = (fs::temp_directory_path() / ("liftyard-rating-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(counter++))).string();
    static inline int counter = 0;
    TempStore() { fs::remove_all(path); }
    ~TempStore() { fs::remove_all(path); }
};

// One application start on a store: the menu comes up, and `answer` is clicked if it asks.
struct Start {
    bool asked = false;
    int counter = 0, passed = 0;
    std::vector<std::string> opened;
};
Start start(const std::string& store, const char* answer = nullptr) {
    ServiceGame game(HeadlessOptions::withStore(store));
    RatingConfig c;
    c.startsBeforePrompt = 3;
    c.startsAfterLater = 2;
    c.storePage = "https://liftyard.example.org/store";
    // Configured before the scene loads, so the thresholds are in place when the menu's components
    // start.
    game.rating().configure(c);
    game.load(kMenu, "Giris");
    game.frames(2);
    Start s;
    s.asked = game.rating().asking();
    s.counter = Settings::getInt("gameOpenCounter", 0);
    // The count held by the rating module, read beside the stored one so that a test can compare
    // both ends of the hand-over.
    s.passed = game.engine().dump()["rating"]["starts"];
    // Starts that do not ask skip the click, so a caller can pass the same answer for each start.
    if (s.asked && answer) {
        game.click(std::string("/RatingDialog/Card/") + answer);
        EXPECT_FALSE(game.rating().asking());
    }
    s.opened = game.engine().openedURLs();
    return s;
}

} // namespace

TEST(GameManagerr, CountsStartsFromOneAndHandsTheCountToThePrompt) {
    TempStore store;
    // Start 3 asks and is answered with Never; the count must still go on to 5.
    for (int n = 1; n <= 5; ++n) {
        Start s = start(store.path, "Never");
        EXPECT_EQ(s.counter, n);
        EXPECT_EQ(s.passed, n);
    }
}

TEST(RatingPrompt, AsksAtTheConfiguredStartAndRemembersTheAnswerAcrossRestarts) {
    // With 3 starts before the prompt and 2 after Later, the dialog comes at start 3, then at 3 +
    // 2 = 5 and 5 + 2 = 7. Rate and Never both silence it after start 3, but Rate alone opens the
    // store page.
    struct Case {
        const char* button;
        std::vector<bool> askedOnStarts; // starts 1 to 7
        bool opensStore;
    } cases[] = {
        {"Rate", {false, false, true, false, false, false, false}, true},
        {"Never", {false, false, true, false, false, false, false}, false},
        {"Later", {false, false, true, false, true, false, true}, false},
    };
    for (auto& c : cases) {
        TempStore store;
        for (size_t i = 0; i < c.askedOnStarts.size(); ++i) {
            Start s = start(store.path, c.button);
            EXPECT_EQ(s.asked, c.askedOnStarts[i]) << c.button << " start " << i + 1;
            if (s.asked) {
                EXPECT_EQ(s.opened, c.opensStore ? std::vector<std::string>{"https://liftyard.example.org/store"}
                                                 : std::vector<std::string>{})
                    << c.button;
            }
        }
    }
}

TEST(RatingPrompt, TheDialogStaysAboveABannerThatLoadsAfterIt) {
    ServiceGame game;
    RatingConfig c;
    c.startsBeforePrompt = 1;
    game.rating().configure(c);
    // The banner loads after 0.5 s, about frame 30, when the dialog is already up; the 60 frames
    // below run well past that.
    game.ads().configure({0.5f, false});
    game.load(R"({ "objects": [ { "name": "Giris", "components": [ { "type": "RateAppPrompt" },
        { "type": "GameManagerr", "ratePrompt": "/Giris" }, { "type": "banner" } ] } ] })");
    game.frames(60);
    ASSERT_TRUE(game.rating().asking());
    ASSERT_TRUE(game.find("/AdBanner") && game.find("/AdBanner")->activeInHierarchy());
    Scene& s = *game.engine().scene();
    // The banner's root arrives later, yet the dialog must still be the last root to stay above
    // it.
    EXPECT_EQ(s.root(s.rootCount() - 1)->name, "RatingDialog");
}
