/*
 * Checks how web addresses leave the game, at two levels. SceneFlow::openURL is called inside a
 * headless game, where accepted addresses are listed by the engine and refused ones leave a log
 * line. DesktopOpener is then used directly to start a real child process, with a shell script in
 * the place of the desktop's opener that records its arguments.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/services/DesktopOpener.h"
#include "platform/SceneFlow.h"
#include "services/ServiceFixture.h"

using namespace ly;
using namespace ly::test;
namespace fs = std::filesystem;

TEST(Opener, OnlyWebAddressesAreOpenedAndTheRestIsRefusedWithALogLine) {
    ServiceGame game;
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://liftyard.example.org/store?id=1", true},
        {"http://liftyard.example.org", true},
        {"HTTPS://liftyard.example.org/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-a", false},
        {"--help https://liftyard.example.org", false},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://a.example.org/ b", false},
        {"https://a.example.org/\"x", false},
        {"ftp://a.example.org", false},
    };
    for (auto& c : cases) {
        // One game serves the whole table, so each case is judged by what it adds: a refusal
        // logged for an earlier address must not count for this one.
        size_t before = game.engine().openedURLs().size(), lines = game.engine().logLines().size();
        SceneFlow::openURL(c.url);
        EXPECT_EQ(game.engine().openedURLs().size(), before + (c.opens ? 1 : 0)) << c.url;
        bool refused = game.engine().logLines().size() > lines &&
                       game.engine().logLines().back().find("Refused to open") != std::string::npos;
        EXPECT_EQ(refused, !c.opens) << c.url;
    }
}

TEST(Opener, TheAddressIsOneArgumentOfTheOpenerAndTheChildIsReaped) {
    fs::path dir = fs::temp_directory_path() / ("liftyard-opener-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path out = dir / "args.txt", fake = dir / "fake-opener";
    // Writes how many arguments it got and each on its own line.
    std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '"
                        << out.string() << ".tmp' '" << out.string() << "'\n";
    fs::permissions(fake, fs::perms::owner_all);
    ServiceGame game;
    DesktopOpener opener(true, fake.string());
    // If a shell read this address, the semicolon, ampersand and bar would split it and the
    // substitutions would run. Passed as one argument, it comes back unchanged after the count 1.
    std::string url = "https://liftyard.example.org/?q=$(touch${IFS}pwned);id&x=`id`|y";
    ASSERT_TRUE(opener.open(url));
    // Bounded wait for the child to end; it is then reaped.
    for (int i = 0; i < 500 && opener.reap() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives up after 500 waits of 10 ms, about 5 s. Zero here means the script has
    // ended and its output can be read.
    EXPECT_EQ(opener.reap(), 0u);
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
    fs::remove_all(dir);
}
