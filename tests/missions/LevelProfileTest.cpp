// The level profile on SQLite: it survives a new process and a killed one, a damaged file is
// kept aside and never written over, and the level list and the linter read the configuration.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "app/Runner.h"
#include "engine/store/LevelProfileStore.h"
#include "missions/MissionFixture.h"
#include "platform/LevelSelection.h"

namespace ly {
namespace {

namespace fs = std::filesystem;

// An empty folder for one test, removed again even when an ASSERT returns early. The name depends
// only on the process id, so two of these must not be alive at once in one process: the second
// would wipe the first.
struct Folder {
    fs::path dir = fs::temp_directory_path() / ("liftyard-profile-" + std::to_string(::getpid()));
    Folder() { fs::remove_all(dir), fs::create_directories(dir); }
    ~Folder() { fs::remove_all(dir); }
    std::string str() const { return dir.string(); }
};

// Reads in binary so that files can be compared byte for byte. A file that does not exist gives an
// empty string, not an error.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LevelProfile, WhatWasSavedIsThereForTheNextRunAndAfterAKill) {
    Folder f;
    std::vector<std::string> log;
    // Both stores of the parent log into the same list, so the check at the end covers the first
    // opening as well as the one after the kill.
    auto keep = [&log](const std::string& l) { log.push_back(l); };
    {
        LevelProfileStore p(f.str(), keep);
        EXPECT_TRUE(p.persistent());
        EXPECT_TRUE(p.setProperty("1", "star_1", true));
        EXPECT_TRUE(p.setProperty("1", "star_2", true));
        // Set and then cleared, to show that the later value replaces the earlier one on disk.
        EXPECT_TRUE(p.setProperty("1", "star_2", false));
        EXPECT_TRUE(p.setCompleted("1", true));
    }
    // A child saves and is killed before it could close anything.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The parent's store was closed at the end of the block above. An open SQLite connection
        // must not be carried across a fork, so the child opens its own.
        LevelProfileStore p(f.str(), [](const std::string&) {});
        bool ok = p.setCompleted("2", true) && p.setProperty("2", "star_3", true);
        // SIGKILL cannot be caught, so no destructor runs and nothing is closed: neither the store
        // nor the Folder copy, which would delete the parent's files. If a save failed, the child
        // exits with 3 instead, and the parent's check for the signal stops the test.
        if (ok) ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    LevelProfileStore p(f.str(), keep);
    EXPECT_TRUE(p.property("1", "star_1"));
    EXPECT_FALSE(p.property("1", "star_2"));
    EXPECT_TRUE(p.completed("1"));
    EXPECT_TRUE(p.completed("2"));
    EXPECT_TRUE(p.property("2", "star_3"));
    EXPECT_FALSE(p.completed("3"));
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST(LevelProfile, ADamagedFileIsKeptAsideAndTheGameStartsWithAnEmptyProfile) {
    for (const char* damage : {"this is not a database at all, just words", ""}) {
        SCOPED_TRACE(*damage ? "words" : "cut short");
        Folder f;
        fs::path db = f.dir / "levels.db";
        if (*damage) {
            std::ofstream(db) << damage;
        } else { // a real profile cut short: its header promises pages that are not there
            // The temporary store is destroyed at the end of this statement, so the database is
            // closed before its bytes are read and replaced.
            LevelProfileStore(f.str(), [](const std::string&) {}).setCompleted("1", true);
            std::string whole = readAll(db);
            // SQLite could restore pages from a leftover write-ahead log, which would undo the
            // damage, so its side files go too.
            fs::remove(db.string() + "-wal"), fs::remove(db.string() + "-shm");
            // An SQLite header is 100 bytes long. It stays intact, and 3000 filler bytes take the
            // place of what followed, giving a file of 3100 bytes that looks like a database only
            // at its start.
            std::ofstream(db, std::ios::binary | std::ios::trunc) << whole.substr(0, 100) << std::string(3000, '\x7f');
        }
        // Taken after the damage and before the store opens the file, so it is the exact content
        // the kept copy must have.
        std::string before = readAll(db);
        std::vector<std::string> log;
        LevelProfileStore p(f.str(), [&log](const std::string& l) { log.push_back(l); });
        EXPECT_FALSE(p.completed("1"));
        // An ASSERT, because log[0] is read next; it also holds the store to a single message.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("could not be read"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("levels.db.damaged"), std::string::npos) << log[0];
        EXPECT_EQ(readAll(f.dir / "levels.db.damaged"), before); // kept as it was
        EXPECT_TRUE(p.setCompleted("1", true)); // and a fresh profile works
        // Compared again after a save, to show that new data goes into the fresh file and not into
        // the one set aside.
        EXPECT_EQ(readAll(f.dir / "levels.db.damaged"), before);
    }
}

TEST(LevelProfile, AProfileThatCannotBeWrittenIsReadAndLeftAsItIs) {
    Folder f;
    LevelProfileStore(f.str(), [](const std::string&) {}).setCompleted("1", true);
    // The folder is closed to writing as well as the file, since SQLite creates its journal files
    // beside the database. The owner keeps full rights, so the limits only bite for another user,
    // which is why the store is opened inside asUnprivileged.
    fs::permissions(f.dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(f.dir / "levels.db", fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::others_read);
    std::string before = readAll(f.dir / "levels.db");
    // The checks come back as one number, a bit for each that failed: 1, 2, 4 and 8 in the order
    // below. A result of 10, for example, means that the change was reported as saved (2) and that
    // the log was not as expected (8).
    int rc = ly::test::asUnprivileged([&] {
        std::vector<std::string> log;
        LevelProfileStore p(f.str(), [&log](const std::string& l) { log.push_back(l); });
        int bad = 0;
        bad |= !p.completed("1") << 0;              // what was saved is read
        bad |= p.setCompleted("2", true) << 1;      // a change is not reported as saved
        bad |= !p.completed("2") << 2;              // but holds for the run
        bad |= (log.size() != 1 || log[0].find("cannot be written") == std::string::npos) << 3;
        return bad;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(readAll(f.dir / "levels.db"), before);
    // A profile that can be read but not written is not a damaged one, so it must not be moved
    // aside.
    EXPECT_FALSE(fs::exists(f.dir / "levels.db.damaged"));
}

using missiontest::MissionTest;

TEST_F(MissionTest, LevelListFollowsTheProfileAtOnce) {
    Levels::LevelInfo second;
    for (auto& l : Levels::levels())
        if (l.name == "2") second = l;
    // Stops here if no configured level is called "2"; the unlock check below would otherwise look
    // at a default entry.
    ASSERT_EQ(second.name, "2");
    EXPECT_FALSE(second.unlocked); // opens once "1" is completed
    // An empty scene loaded under the name "1" makes that the current level. The setters below
    // take no level name and write to whichever level is current.
    game.load(physcenes::scene(nlohmann::json::array()), "1");
    Levels::setProperty("star_1", true);
    Levels::setProperty("star_2", true);
    Levels::setCompleted();
    // Asked for again in the same run without a restart, so a list remembered from before the
    // changes would fail.
    for (auto& l : Levels::levels()) {
        if (l.name == "1") {
            EXPECT_EQ(l.stars, 2);
            EXPECT_TRUE(l.completed);
        }
        if (l.name == "2") {
            EXPECT_TRUE(l.unlocked);
        }
    }
    game.loadNamed("Level Selects");
    game.frames(2);
    EXPECT_EQ(text("/LevelSelect/Grid/Level_1/Stars"), "★★☆");
    EXPECT_TRUE(active("/LevelSelect/Grid/Level_1/Done"));
    EXPECT_FALSE(active("/LevelSelect/Grid/Level_2/Lock"));
    // Completing "1" opens just the next level: "3" waits for "2", which is still open.
    EXPECT_TRUE(active("/LevelSelect/Grid/Level_3/Lock"));
    EXPECT_EQ(logged("Analytics event: LevelSecmeEkran"), 1);
    // Loading the list a second time reports the event again, so the count goes from 1 to 2.
    game.loadNamed("Level Selects");
    game.frames(1);
    EXPECT_EQ(logged("Analytics event: LevelSecmeEkran"), 2);
}

TEST(LevelLint, MissingFlowScenesAndBadConfigurationEntriesAreNamed) {
    Folder f;
    fs::path data = f.dir / "data";
    // The test deletes and rewrites files, so it works on a copy and leaves the source data alone.
    fs::copy(LIFTYARD_SOURCE_DATA, data, fs::copy_options::recursive);
    fs::remove(data / "scenes" / "Giris.json");
    fs::remove(data / "scenes" / "Gecis.json"); // where the tutorials' last button leads
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // linter reads it. Messages count entries from 0: the repeated "1" is entry 1 and "Short" is
    // entry 4.
    std::ofstream(data / "config" / "levels.json") << R"({"levels": [
        {"name": "1", "scene": "1", "order": 1, "unlock": "always"},
        {"name": "1", "scene": "1", "order": 2, "unlock": "always"},
        {"name": "Far", "scene": "nowhere", "order": 3, "unlock": "always"},
        {"name": "Odd", "scene": "2", "order": 4, "unlock": "completed:Nobody"},
        {"name": "Short", "order": 5}]})";
    std::vector<std::string> problems;
    // Keeps the linter's printout out of the test's own output; the capture has to end before the
    // checks, so that their messages are shown.
    testing::internal::CaptureStdout();
    EXPECT_EQ(runLint(data.string(), &problems), 2);
    testing::internal::GetCapturedStdout();
    std::string all;
    // Joined into one text, so the order of the problems does not matter and further ones do not
    // fail the test.
    for (auto& p : problems) all += p + "\n";
    for (const char* expect :
         {"data/scenes/Giris.json: the game loads the scene \"Giris\" by name, but there is no such file",
          "data/config/levels.json: entry 1: \"1\" is named twice",
          "data/config/levels.json: entry 2: \"Far\" loads the scene \"nowhere\", which has no file "
          "data/scenes/nowhere.json",
          "data/config/levels.json: \"Odd\": the unlock rule \"completed:Nobody\"",
          "data/config/levels.json: entry 4: needs \"scene\"",
          "data/config/levels.json: there is no entry \"Level Select\"",
          "data/scenes/ogretici.json: /WinPanel/Card/Next [Button]: loads the scene \"Gecis\", but "
          "there is no file data/scenes/Gecis.json",
          "data/scenes/Level Selects.json: /LevelSelect/Back [Button]: loads the scene \"Giris\""})
        EXPECT_NE(all.find(expect), std::string::npos) << expect << "\nin:\n" << all;
}

} // namespace
} // namespace ly
