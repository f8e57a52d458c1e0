// The log file stays bounded however much is logged: past its limit it rolls over to one
// older file, and the newest lines are always in the current one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"

namespace ly {
namespace {

namespace fs = std::filesystem;

TEST(LogFile, RollsOverBySizeAndKeepsTheNewestLines) {
    fs::path dir = fs::temp_directory_path() / ("liftyard-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    EngineOptions o;
    o.logFile = (dir / "liftyard.log").string();
    o.storeDir = (dir / "store").string();
    o.echoLog = false;
    const std::string line(200, 'x');
    {
        Engine e(o);
        for (int i = 0; i < 20000; ++i) e.log(line + std::to_string(i)); // about 4 MB
        e.log("the last line");
    }
    auto current = fs::file_size(dir / "liftyard.log"), older = fs::file_size(dir / "liftyard.log.1");
    EXPECT_LT(current, 1u << 20);
    EXPECT_GE(older, 1u << 20);
    EXPECT_LT(older, (1u << 20) + 512);
    std::ifstream in(dir / "liftyard.log");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("the last line\n"), std::string::npos);
    {
        Engine again(o); // a later start goes on in the current file while it is small
        again.log("next start");
    }
    EXPECT_GT(fs::file_size(dir / "liftyard.log"), current);
    fs::remove_all(dir);
}

} // namespace
} // namespace ly
