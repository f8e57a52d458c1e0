/*
 * Checks that settings survive restarts, kills, damage, locks and missing write access. Some tests
 * go through the static Settings calls of a running HeadlessGame, others open a SettingsStore
 * directly on a folder. A written value can be read back at once but reaches the database only
 * with a flush, whether explicit, timed by the frame loop or made on a clean exit. A second store
 * or a raw SQLite connection on the same folder plays the part of another process. The log
 * callback shows whether the store had to repair or give up something.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/store/SettingsStore.h"
#include "platform/Settings.h"
#include "support/Headless.h"

using namespace ly;
using namespace ly::test;
namespace fs = std::filesystem;

namespace {
// A folder path of its own for each instance, from the process id and a counter. The folder is not
// created here; a store makes it, or the test does when it needs files there first. Declare it
// before any game or store that uses it, so that it is destroyed last, after the database is
// closed.
struct TempDir {
    std::string path = (fs::temp_directory_path() / ("liftyard-settings-" + std::to_string(::getpid()) +
                                                     "-" + std::to_string(counter++))).string();
    static inline int counter = 0;
    TempDir() { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
};
} // namespace

TEST(Settings, ValuesSurviveARestartWithAndWithoutFlush) {
    TempDir dir;
    {
        // The inner scope ends this game before the next one opens the same folder, which makes
        // the second a true restart.
        HeadlessGame g(HeadlessOptions::withStore(dir.path));
        Settings::setString("chkMusic", "false");
        Settings::setInt("sayi", 3);
        Settings::flush();
        Settings::setInt("gameOpenCounter", 7); // committed by the clean exit
        Settings::setString("gone", "x");
        // The key is set and deleted without a flush between, so it must leave nothing behind in
        // the file.
        Settings::deleteKey("gone");
    }
    HeadlessGame g(HeadlessOptions::withStore(dir.path));
    EXPECT_EQ(Settings::getString("chkMusic", "true"), "false");
    EXPECT_EQ(Settings::getInt("sayi", 0), 3);
    EXPECT_EQ(Settings::getInt("gameOpenCounter", 0), 7);
    EXPECT_FALSE(Settings::hasKey("gone"));
    EXPECT_EQ(Settings::getInt("chkMusic", -1), -1); // a string read as an int gives the default
    EXPECT_EQ(Settings::getString("missing", "fallback"), "fallback");
}

TEST(Settings, FlushIsDurableWithoutAnExit) {
    TempDir dir;
    std::vector<std::string> log;
    // The callback holds a reference to log, so log has to be declared before the store and
    // outlive it.
    SettingsStore a(dir.path, [&](const std::string& l) { log.push_back(l); });
    a.setInt("sayi", 5);
    ASSERT_TRUE(a.flush());
    // A second connection sees the committed value while the first is still open.
    SettingsStore b(dir.path, [&](const std::string& l) { log.push_back(l); });
    EXPECT_EQ(b.getInt("sayi", 0), 5);
    EXPECT_TRUE(log.empty());
}

TEST(Settings, DamagedDatabaseIsSetAsideAndReplaced) {
    TempDir dir;
    fs::create_directories(dir.path);
    {
        std::ofstream f(dir.path + "/settings.db", std::ios::binary);
        // These bytes do not begin with SQLite's file header, so it refuses them. An empty file
        // would not do, because SQLite takes that for a new database.
        f << "this is not a database, just damaged bytes that sqlite will refuse to read....";
        for (int i = 0; i < 200; ++i) f << char(i);
    }
    {
        HeadlessGame g(HeadlessOptions::withStore(dir.path));
        auto& lines = g.engine().logLines();
        // Asserted rather than expected, because the next check reads the first line.
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("was damaged; moved it to " + dir.path + "/settings.db.damaged"),
                  std::string::npos)
            << lines[0];
        EXPECT_TRUE(fs::exists(dir.path + "/settings.db.damaged"));
        EXPECT_EQ(Settings::getString("chkSounds", "true"), "true");
        // Written to the replacement database; the second game then shows that it is a working
        // store which opens without a message.
        Settings::setString("chkSounds", "false");
    }
    HeadlessGame g(HeadlessOptions::withStore(dir.path));
    EXPECT_EQ(Settings::getString("chkSounds", "true"), "false");
    EXPECT_TRUE(g.engine().logLines().empty());
}

TEST(Settings, UnusableFolderKeepsTheGameRunning) {
    TempDir dir;
    fs::create_directories(dir.path);
    // A plain file in the place of a parent folder makes creation fail whatever the user's rights
    // are.
    std::ofstream(dir.path + "/file") << "x";
    HeadlessGame g(HeadlessOptions::withStore(dir.path + "/file/sub")); // a folder under a file cannot exist
    Settings::setInt("sayi", 2);
    // The value is served from memory, so play goes on although nothing can be saved.
    EXPECT_EQ(Settings::getInt("sayi", 0), 2);
    ASSERT_FALSE(g.engine().logLines().empty());
    EXPECT_NE(g.engine().logLines()[0].find("kept for this run only"), std::string::npos);
}

TEST(Settings, WhatIsWrittenIsDurableWithinSecondsWhileTheGameRuns) {
    TempDir dir;
    HeadlessGame g(HeadlessOptions::withStore(dir.path));
    g.load(R"({"objects": []})");
    g.frames(1);
    Settings::setInt("sayi", 4);
    std::vector<std::string> log;
    // Opens a new store on each call, so it reads what is committed in the file and not what the
    // running game holds in memory. The default 0 stands for "not there yet".
    auto seenByAnotherProcess = [&] {
        SettingsStore other(dir.path, [&](const std::string& l) { log.push_back(l); });
        return other.getInt("sayi", 0);
    };
    EXPECT_EQ(seenByAnotherProcess(), 0); // not yet flushed
    // This is 360 frames with no call to flush, so only the game's own timed flush can bring the
    // value to the file.
    g.frames(6 * 60); // six seconds of frames
    EXPECT_EQ(seenByAnotherProcess(), 4);
    EXPECT_TRUE(log.empty());
}

// --- Damaged, read-only and shared stores --------------------------------------------------

namespace {
// Runs SQL on a connection of its own, past the store's checks. The table must already exist, so
// callers create it through a store first. It returns void because the ASSERT macros require that,
// and a failed ASSERT leaves only this function.
void rawSql(const std::string& dir, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/settings.db").c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

bool logHas(const std::vector<std::string>& log, const std::string& piece) {
    for (auto& l : log)
        if (l.find(piece) != std::string::npos) return true;
    return false;
}
} // namespace

TEST(Settings, MalformedRowsAreSkippedAndTheRestLoads) {
    TempDir dir;
    { SettingsStore s(dir.path, [](const std::string&) {}); s.setInt("sayi", 3); s.setString("ad", "Ali"); }
    // Each row breaks a different rule: no key, text where a number belongs, an unknown kind 7, a
    // number beyond 32 bits (1099511627776 is 2 to the 40th), and a blob where text belongs. That
    // makes the five skipped rows expected below.
    rawSql(dir.path,
           "INSERT INTO settings VALUES (NULL, 0, 'no key', NULL);"
           "INSERT INTO settings VALUES ('words', 1, NULL, 'abc');"
           "INSERT INTO settings VALUES ('odd', 7, 'x', 1);"
           "INSERT INTO settings VALUES ('huge', 1, NULL, 1099511627776);"
           "INSERT INTO settings VALUES ('blob', 0, x'00ff', NULL);");
    std::vector<std::string> log;
    SettingsStore s(dir.path, [&](const std::string& l) { log.push_back(l); });
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.getInt("sayi", 0), 3);
    EXPECT_EQ(s.getString("ad", ""), "Ali");
    // Only the two good rows may be loaded; a malformed one must not turn up under a default
    // value.
    EXPECT_EQ(s.values().size(), 2u);
    EXPECT_TRUE(logHas(log, "skipped 5 malformed row(s)")) << (log.empty() ? "" : log[0]);
}

TEST(Settings, TextThatIsNotUtf8IsStoredByteForByte) {
    TempDir dir;
    // The lengths are given because the second piece holds a zero byte, where a plain C string
    // would end. The result is seven bytes.
    const std::string odd = std::string("caf\xc3", 4) + std::string("\xff\0x", 3);
    { SettingsStore s(dir.path, [](const std::string&) {}); s.setString("name\xfe", odd); }
    SettingsStore s(dir.path, [](const std::string&) {});
    EXPECT_EQ(s.getString("name\xfe", ""), odd);
}

TEST(Settings, AReadOnlyStoreIsReadPlayedOnAndNeverMovedAside) {
    // With a locked folder nothing can be created beside the file. With a writable folder the file
    // could still be renamed, which is the case where a wrong "damaged" verdict would move it.
    for (bool folderWritable : {false, true}) {
        TempDir dir;
        { SettingsStore s(dir.path, [](const std::string&) {}); s.setInt("sayi", 9); }
        fs::permissions(dir.path + "/settings.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Mode 0555 still lets the folder be listed and entered, but no file in it can be created,
        // renamed or deleted.
        fs::permissions(dir.path, folderWritable ? fs::perms::all : fs::perms(0555));
        // Root ignores permission bits, so the check has to run without those rights. The lambda
        // reports by number: 0 means all passed, and each other value names the check that failed.
        int rc = asUnprivileged([&] {
            std::vector<std::string> log;
            {
                SettingsStore s(dir.path, [&](const std::string& l) { log.push_back(l); });
                if (s.getInt("sayi", 0) != 9) return 1;
                if (!s.readOnly()) return 2;
                s.setInt("sayi", 10); // kept for this run
                if (s.getInt("sayi", 0) != 10) return 3;
                if (s.flush()) return 4; // not reported as written
                // A second failed flush must not log again. The log is counted only after the
                // store has been destroyed, so closing it must stay silent too.
                s.flush();
            }
            if (log.size() != 1 || log[0].find("can be read but not written; changes are kept for this run only") == std::string::npos)
                return 5;
            return 0;
        });
        EXPECT_EQ(rc, 0) << "folder writable: " << folderWritable;
        // Access is restored before the reopening below and before TempDir cleans up. For an
        // ordinary user remove_all would otherwise fail, and its exception in a destructor would
        // end the test program.
        fs::permissions(dir.path, fs::perms::all);
        EXPECT_FALSE(fs::exists(dir.path + "/settings.db.damaged"));
        SettingsStore again(dir.path, [](const std::string&) {});
        EXPECT_EQ(again.getInt("sayi", 0), 9) << "the file is untouched";
    }
}

TEST(Settings, ADamagedStoreInAReadOnlyFolderIsNotClaimedMoved) {
    TempDir dir;
    fs::create_directories(dir.path);
    std::ofstream(dir.path + "/settings.db", std::ios::binary) << std::string(600, '\x5a');
    fs::permissions(dir.path, fs::perms(0555));
    int rc = asUnprivileged([&] {
        std::vector<std::string> log;
        SettingsStore s(dir.path, [&](const std::string& l) { log.push_back(l); });
        if (s.persistent()) return 1;
        if (logHas(log, "moved it to")) return 2;
        // Either wording will do, depending on which step fails first; what matters is that no
        // move is claimed.
        if (!logHas(log, "cannot be moved aside") && !logHas(log, "cannot use")) return 3;
        return logHas(log, "kept for this run only") ? 0 : 4;
    });
    fs::permissions(dir.path, fs::perms::all);
    EXPECT_EQ(rc, 0);
    // The damaged file must still be in its place, since it could not be moved.
    EXPECT_TRUE(fs::exists(dir.path + "/settings.db"));
}

TEST(Settings, ASecondWriterReportsTheBusyStoreAsSuch) {
    TempDir dir;
    std::vector<std::string> log;
    SettingsStore a(dir.path, [&](const std::string& l) { log.push_back(l); });
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path + "/settings.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the flush below
    // meets a busy database.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    a.setInt("sayi", 1);
    EXPECT_FALSE(a.flush());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("database is locked"), std::string::npos) << log[0];
    // The log has to carry the first cause, not an error from the cleanup that follows a failed
    // transaction.
    EXPECT_EQ(log[0].find("rollback"), std::string::npos) << log[0];
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The value set before the failure must still be pending, as it is not set again here.
    EXPECT_TRUE(a.flush()) << "what failed is written on the next flush";
    SettingsStore b(dir.path, [](const std::string&) {});
    EXPECT_EQ(b.getInt("sayi", 0), 1);
}

namespace {
// The newest "burst" value another process can see committed; -1 before the first.
int committedBurst(const std::string& dir) {
    sqlite3* db = nullptr;
    int v = -1;
    // Opening read-only never creates the file, so polling before the game has made its database
    // just gives -1. A missing table or row ends the same way.
    if (sqlite3_open_v2((dir + "/settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT number FROM settings WHERE key='burst';", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a connection even when opening fails, so it is closed on both
    // paths.
    sqlite3_close(db);
    return v;
}
} // namespace

TEST(Settings, AKillDuringABurstOfWritesKeepsEveryFlushedValue) {
    for (int round = 0; round < 12; ++round) {
        TempDir dir;
        // The child never leaves its frame loop by itself, so it cannot run on into the test code
        // below; the parent's SIGKILL ends it.
        pid_t pid = ::fork();
        if (pid == 0) {
            // The real frame loop with its own timed flushes; a setting changes every frame
            // and a second one every few, as a player tapping through the menu would.
            HeadlessGame g(HeadlessOptions::withStore(dir.path));
            g.load(R"({"objects": []})");
            for (int frame = 0;; ++frame) {
                Settings::setInt("burst", frame);
                // Frame 0 writes "false", frame 7 "true", frame 14 "false" and so on. Since frame
                // 0 sets both keys before the first frame runs, chkMusic must be present after any
                // flush that holds burst.
                if (frame % 7 == 0) Settings::setString("chkMusic", frame % 14 ? "true" : "false");
                g.frames(1);
            }
        }
        // Watches the commits as another process would, and kills at a different moment after
        // the first one each round (with a cap, should the game never flush).
        using clock = std::chrono::steady_clock;
        int seen = -1;
        // Both times start 30 seconds ahead. That is the cap for a game that never commits.
        auto giveUp = clock::now() + std::chrono::seconds(30), until = giveUp;
        while (clock::now() < until) {
            int now = committedBurst(dir.path);
            // The first commit replaces the cap with a delay of 7 times round squared: at once in
            // round 0, 28 ms in round 2, 847 ms in round 11. As seen is updated right after, this
            // happens once per round.
            if (now >= 0 && seen < 0) until = clock::now() + std::chrono::milliseconds(7 * round * round);
            seen = std::max(seen, now);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // True only when a signal ended the child, so a crash-free early exit is caught here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself";
        ASSERT_GE(seen, 0) << "nothing was flushed while the game ran";
        std::vector<std::string> log;
        SettingsStore after(dir.path, [&](const std::string& l) { log.push_back(l); });
        // Reopening after the kill must find a sound database, with no repair or loss reported.
        EXPECT_TRUE(log.empty()) << log[0];
        // The child may commit once more between the last look and the kill, so a newer value is
        // fine but an older one is not.
        EXPECT_GE(after.getInt("burst", -1), seen) << "round " << round;
        EXPECT_TRUE(after.has("chkMusic"));
    }
}
