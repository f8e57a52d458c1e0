// Starting the game on a desktop: what each start-up failure says and exits with, what the log
// begins with, and an install into a prefix that starts without options and passes the
// launcher-entry and metainfo checks.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Headless.h"

namespace ly::test {
namespace {

namespace fs = std::filesystem;

// The code stays -1 when the command could not be started or its shell was ended by a signal, so
// neither can be taken for one of the exit codes 0, 1 or 2 that the tests expect.
struct ShellRun {
    int code = -1;
    std::string out;
};

// A shell command with stderr folded into the output.
ShellRun shell(const std::string& cmd) {
    ShellRun r;
    // The redirect lands at the end of the text, so in a chain such as "cd x && game" it covers
    // only the last command.
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    // Output is read to end of file before pclose, since closing the pipe early could cut the text
    // short and end the child with SIGPIPE.
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    // pclose returns a wait status, not the exit code, so it has to be unpacked. A program the
    // shell cannot find arrives here as 127.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string rather
        // than a literal.
        std::string t = (fs::temp_directory_path() / "liftyard-start-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() {
        // With an error_code, remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Startup, EachFailureExitsWithItsCodeAndSaysWhy) {
    TempDir store;
    const std::string bin = LIFTYARD_BINARY, data = " --data-dir " + store.path.string();
    struct Case { std::string cmd; int code; std::string says; };
    // Code 1 stands for a window that cannot open, 2 for a bad option value. The display variables
    // are unset so that the first case also fails on a desktop. 0.5 lies above the 0.1 limit, and
    // nan is tried because it compares false with both bounds.
    const Case cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + bin + data, 1,
         "cannot open the game window: no display"},
        {bin + " --headless --frames 2 --dt 0.5" + data, 2, "--dt needs seconds in (0, 0.1]"},
        {bin + " --headless --frames 2 --dt nan" + data, 2, "--dt needs seconds in (0, 0.1]"},
        {bin + " --headless --frames 2 --scene nope" + data, 2,
         "no scene \"nope\"; the build list has: Giris, Level Selects"},
    };
    for (const Case& c : cases) {
        ShellRun r = shell(c.cmd);
        EXPECT_EQ(r.code, c.code) << c.cmd << "\n" << r.out;
        EXPECT_TRUE(has(r.out, c.says)) << c.cmd << "\n" << r.out;
    }
    // The first case again, because a table row holds just one text: the message must also point
    // to the way out.
    ShellRun r = shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + bin + data);
    EXPECT_TRUE(has(r.out, "use --headless")) << r.out;
}

TEST(Startup, TheLogStartsWithVersionDataAndSettingsPaths) {
    TempDir store;
    ShellRun r = shell(std::string(LIFTYARD_BINARY) + " --headless --frames 1 --data-dir " + store.path.string());
    ASSERT_EQ(r.code, 0) << r.out;
    size_t version = r.out.find("Liftyard "), data = r.out.find("Data: "),
           settings = r.out.find("Settings: " + (store.path / "settings.db").string());
    // npos is the largest size_t, so a missing "Data: " would still satisfy version < data. These
    // checks must come before the order is compared.
    ASSERT_NE(version, std::string::npos) << r.out;
    ASSERT_NE(data, std::string::npos) << r.out;
    ASSERT_NE(settings, std::string::npos) << r.out;
    EXPECT_LT(version, data);
    EXPECT_LT(data, settings);
    EXPECT_TRUE(has(r.out, "Audio: ")) << r.out;
}

TEST(Startup, WithoutAHomeNothingIsWrittenIntoTheCurrentFolder) {
    TempDir cwd;
    // With no home, no XDG folders and no --data-dir, a fallback to a relative path would leave a
    // file in this empty folder. LIFTYARD_BINARY has to be an absolute path to survive the cd.
    ShellRun r = shell("cd " + cwd.path.string() + " && env -u HOME -u XDG_DATA_HOME -u XDG_STATE_HOME " +
                  LIFTYARD_BINARY + " --headless --frames 3");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::is_empty(cwd.path)) << "files appeared in the folder the game started in";
}

TEST(Startup, AnInstalledGameFindsItsDataAndItsDesktopFilesValidate) {
    TempDir prefix;
    // The folder holding the binary is taken as the CMake build tree to install from.
    fs::path build = fs::path(LIFTYARD_BINARY).parent_path();
    ShellRun install = shell("cmake --install " + build.string() + " --prefix " + prefix.path.string());
    ASSERT_EQ(install.code, 0) << install.out;
    fs::path share = prefix.path / "share";
    for (const char* f : {"applications/org.liftyard.Liftyard.desktop", "metainfo/org.liftyard.Liftyard.metainfo.xml",
                          "icons/hicolor/16x16/apps/org.liftyard.Liftyard.png",
                          "icons/hicolor/256x256/apps/org.liftyard.Liftyard.png", "liftyard/data/scenes.json"})
        EXPECT_TRUE(fs::exists(share / f)) << f;
    EXPECT_FALSE(fs::exists(share / "liftyard/data/gen")) << "the generators are not game data";

    TempDir store;
    // LIFTYARD_DATA is unset so that a value from the developer's shell cannot stand in for the
    // installed data; the log must name the folder under the prefix.
    ShellRun game = shell("env -u LIFTYARD_DATA " + (prefix.path / "bin/liftyard").string() +
                     " --headless --frames 5 --data-dir " + store.path.string());
    EXPECT_EQ(game.code, 0) << game.out;
    EXPECT_TRUE(has(game.out, "Data: " + (share / "liftyard/data").string())) << game.out;

    ShellRun desktop = shell("desktop-file-validate " + (share / "applications/org.liftyard.Liftyard.desktop").string());
    ShellRun meta = shell("appstreamcli validate --no-net " + (share / "metainfo/org.liftyard.Liftyard.metainfo.xml").string());
    // If either tool is missing, both validations are skipped, but the install and start checks
    // above have already counted.
    if (desktop.code == 127 || meta.code == 127) GTEST_SKIP() << "desktop-file-utils or appstream is not installed";
    EXPECT_EQ(desktop.code, 0) << desktop.out;
    EXPECT_EQ(meta.code, 0) << meta.out;
}

} // namespace
} // namespace ly::test
