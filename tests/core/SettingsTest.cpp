#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/SettingsStore.h"
#include "platform/Settings.h"
#include "support/Headless.h"

using namespace ly;
using namespace ly::test;
namespace fs = std::filesystem;

namespace {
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
        HeadlessGame g(HeadlessOptions::withStore(dir.path));
        Settings::setString("chkMusic", "false");
        Settings::setInt("sayi", 3);
        Settings::flush();
        Settings::setInt("gameOpenCounter", 7); // committed by the clean exit
        Settings::setString("gone", "x");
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
        f << "this is not a database, just damaged bytes that sqlite will refuse to read....";
        for (int i = 0; i < 200; ++i) f << char(i);
    }
    {
        HeadlessGame g(HeadlessOptions::withStore(dir.path));
        auto& lines = g.engine().logLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("was damaged; moved it to " + dir.path + "/settings.db.damaged"),
                  std::string::npos)
            << lines[0];
        EXPECT_TRUE(fs::exists(dir.path + "/settings.db.damaged"));
        EXPECT_EQ(Settings::getString("chkSounds", "true"), "true");
        Settings::setString("chkSounds", "false");
    }
    HeadlessGame g(HeadlessOptions::withStore(dir.path));
    EXPECT_EQ(Settings::getString("chkSounds", "true"), "false");
    EXPECT_TRUE(g.engine().logLines().empty());
}

TEST(Settings, UnusableFolderKeepsTheGameRunning) {
    TempDir dir;
    fs::create_directories(dir.path);
    std::ofstream(dir.path + "/file") << "x";
    HeadlessGame g(HeadlessOptions::withStore(dir.path + "/file/sub")); // a folder under a file cannot exist
    Settings::setInt("sayi", 2);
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
    auto seenByAnotherProcess = [&] {
        SettingsStore other(dir.path, [&](const std::string& l) { log.push_back(l); });
        return other.getInt("sayi", 0);
    };
    EXPECT_EQ(seenByAnotherProcess(), 0); // not yet flushed
    g.frames(6 * 60); // six seconds of frames
    EXPECT_EQ(seenByAnotherProcess(), 4);
    EXPECT_TRUE(log.empty());
}
