/*
 * Checks the event log and its stored queue, the dependency check that runs on a thread of its
 * own, and the messaging token. Events logged through a static call reach the running game's
 * service, which lists them in the engine's dump for this run and in a queue that outlives it.
 * Tests about restarts end one game by closing its scope and then open a second on the same store
 * folder. Results from the background arrive only while frames run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/store/LocalDb.h"
#include "services/MyQuizAnalytics.h"
#include "services/ServiceFixture.h"

using namespace ly;
using namespace ly::test;
namespace fs = std::filesystem;

namespace {

const char* kLevel = R"({ "objects": [ { "name": "Analitik", "components": [ { "type": "analitik" } ] } ] })";
const char* kStart = R"({ "objects": [ { "name": "Giris", "components": [
    { "type": "bildirim" }, { "type": "MyTelvarinMain" } ] } ] })";

// A store folder of its own for each test, named by process and counter and removed at both ends.
// Declare it before the game that uses it: locals are destroyed in reverse order, so the game has
// let go of its files before the folder is deleted.
struct TempStore {
    std::string path = (fs::temp_directory_path() / ("liftyard-analytics-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(counter++))).string();
    static inline int counter = 0;
    TempStore() { fs::remove_all(path); }
    ~TempStore() { fs::remove_all(path); }
};

// The events of this run alone, in the order logged; queuedEvents() also holds those left by
// earlier runs.
std::vector<std::string> dumpedEvents(ServiceGame& g) {
    return g.engine().dump()["analytics"].get<std::vector<std::string>>();
}

} // namespace

TEST(Analytics, ScreensAndLevelsLogTheirEventsEachTimeTheyComeUp) {
    ServiceGame game;
    // The scene's name becomes part of the event: "serbest" logs Bolum_serbest, and "1" below logs
    // Bolum_1.
    game.load(kLevel, "serbest");
    game.frames(1);
    game.load(kLevel, "1");
    game.frames(1);
    EXPECT_EQ(game.engine().dump()["objects"][0]["components"][0]["fields"]["sahne"], "1");
    game.load(kStart, "Giris");
    game.frames(1);
    MyQuizAnalytics::LogLevelStartEvent("LevelSecmeEkran"); // the level-select screen, twice
    MyQuizAnalytics::LogLevelStartEvent("LevelSecmeEkran");
    // The repeated last entry matters: equal events are kept as two and not merged.
    std::vector<std::string> want{"Bolum_serbest", "Bolum_1", "BaşlangıçEkran", "LevelSecmeEkran",
                                  "LevelSecmeEkran"};
    EXPECT_EQ(dumpedEvents(game), want);
    EXPECT_EQ(game.analytics().queuedEvents(), want);
    EXPECT_EQ(game.logCount("Analytics event: Bolum_serbest"), 1u);
}

TEST(Analytics, TheQueueKeepsTheNewestEventsUpToItsLimitAcrossRestarts) {
    TempStore store;
    {
        ServiceGame game(HeadlessOptions::withStore(store.path));
        AnalyticsConfig c;
        // Five events against a limit of three: a and b, the oldest, are dropped.
        c.queueLimit = 3;
        game.analytics().configure(c);
        for (const char* e : {"a", "b", "c", "d", "e"}) MyQuizAnalytics::LogLevelStartEvent(e);
        EXPECT_EQ(game.analytics().queuedEvents(), (std::vector<std::string>{"c", "d", "e"}));
    }
    // The first game has ended with its scope, so this one can know the events only from the
    // store.
    ServiceGame again(HeadlessOptions::withStore(store.path));
    EXPECT_EQ(again.analytics().queuedEvents(), (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_TRUE(dumpedEvents(again).empty()) << "the dump lists this run's events";
}

TEST(Analytics, TheDependencyCheckRunsOnItsOwnThreadAndReportsOnTheGameThread) {
    struct Case {
        const char* status;
        // A status other than Available is repeated at the end of the error line.
        const char* line;
    } cases[] = {{"Available", "All services are available"},
                 {"UnavailableMissing", "Error: could not resolve all dependencies: UnavailableMissing"}};
    for (auto& c : cases) {
        ServiceGame game;
        AnalyticsConfig cfg;
        cfg.dependencyStatus = c.status;
        game.analytics().configure(cfg);
        game.load(kStart, "Giris");
        game.frames(1);
        EXPECT_EQ(game.logCount(c.line), 0u) << "not before the check completes";
        std::thread::id reportedOn;
        // A second check besides the one the scene started. Its callback only notes the thread, so
        // the log line must still appear exactly once below.
        game.analytics().checkAndFixDependencies([&](DependencyStatus) { reportedOn = std::this_thread::get_id(); });
        game.frames(30);
        EXPECT_EQ(game.logCount(c.line), 1u) << c.status;
        EXPECT_EQ(reportedOn, std::this_thread::get_id());
        EXPECT_NE(game.analytics().lastCheckThread(), std::this_thread::get_id());
        // A default id means no thread at all. Without this line the one above would also pass if
        // no check had ever run.
        EXPECT_NE(game.analytics().lastCheckThread(), std::thread::id());
    }
    // The queue table gone from the store: the check puts it back.
    {
        TempStore store;
        ServiceGame game(HeadlessOptions::withStore(store.path));
        // Drops the table behind the running game's back, through a second connection that lasts
        // for this statement only. It has to happen before the scene starts its check.
        LocalDb(fs::path(store.path) / "settings.db").run("DROP TABLE analytics_queue;");
        game.load(kStart, "Giris");
        game.frames(30);
        EXPECT_EQ(game.logCount("All services are available"), 1u);
        // An event that can be queued and read back shows the table is usable again, not merely
        // reported as fine.
        MyQuizAnalytics::LogLevelStartEvent("x");
        EXPECT_EQ(game.analytics().queuedEvents(), std::vector<std::string>{"x"});
    }
    // A check still out when the game ends is joined, not left running or reported late.
    ServiceGame game;
    game.load(kStart, "Giris");
    // One frame starts the check but is too few to report it, so the game is destroyed at the end
    // of the test with the check still out.
    game.frames(1);
    EXPECT_EQ(game.logCount("All services are available"), 0u);
}

TEST(Messaging, TheTokenIsMadeOncePerInstallationAndNeverWrittenOut) {
    TempStore store;
    std::string first;
    {
        ServiceGame game(HeadlessOptions::withStore(store.path));
        game.load(kStart, "Giris");
        // Registered before any frame has run, so the handler is in place when the token arrives
        // during the 60 frames below.
        game.analytics().onTokenReceived([&](const void*, const TokenReceivedEventArgs& a) { first = a.Token; });
        game.frames(60);
        EXPECT_EQ(game.logCount("Hazır olan mesajlar "), 1u);
        // Stops the test here if no token came, since searching the dump and the log proves
        // something only with a real one.
        ASSERT_EQ(first.size(), 64u);
        std::string dump = game.engine().dump().dump();
        EXPECT_EQ(dump.find(first), std::string::npos) << "not in the dump";
        for (auto& l : game.engine().logLines()) EXPECT_EQ(l.find(first), std::string::npos) << l;
    }
    std::string second, other;
    {
        ServiceGame game(HeadlessOptions::withStore(store.path));
        // No scene is loaded in this run, so the token has to arrive without a component asking
        // for it.
        game.analytics().onTokenReceived([&](const void*, const TokenReceivedEventArgs& a) { second = a.Token; });
        game.frames(60);
    }
    {
        // Opened without the shared store folder, so it cannot find the first token and has to
        // make its own.
        ServiceGame elsewhere; // another installation
        elsewhere.analytics().onTokenReceived([&](const void*, const TokenReceivedEventArgs& a) { other = a.Token; });
        elsewhere.frames(60);
    }
    EXPECT_EQ(second, first);
    // Kept apart from the settings, readable by this user alone.
    auto perms = fs::status(fs::path(store.path) / "messaging.db").permissions();
    // Masks out the owner's bits: what is left must be empty, so neither the group nor others may
    // read, write or execute.
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_NE(other, first);
    EXPECT_EQ(other.size(), 64u);
}

TEST(Messaging, AnUnusableTokenFileIsSaidAndTheTokenStillArrives) {
    TempStore store;
    // A folder cannot be opened as a database file, whatever rights the user running the tests
    // has, so this fails in the same way everywhere.
    fs::create_directories(fs::path(store.path) / "messaging.db"); // a folder where the file goes
    ServiceGame game(HeadlessOptions::withStore(store.path));
    EXPECT_TRUE(game.logHas("Messaging: cannot use")) << "said, not silent";
    std::string token;
    game.analytics().onTokenReceived([&](const void*, const TokenReceivedEventArgs& a) { token = a.Token; });
    game.frames(60);
    EXPECT_EQ(token.size(), 64u);
    // The failure path logs more than usual, so the token is searched for here as well.
    for (auto& l : game.engine().logLines()) EXPECT_EQ(l.find(token), std::string::npos) << l;
}
