// The shipped sounds are exactly what the generator makes: nothing drifts, nothing is random.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/AudioFixture.h"

namespace ly::test {
namespace {

// Opened in binary mode so that no newline translation can hide or invent a difference between two
// files.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(GenSounds, WritesTheShippedSoundsByteForByte) {
    const auto tool = std::filesystem::path(LIFTYARD_BINARY).parent_path() / "tools" / "gen_sounds";
    // A build without the tool skips this test instead of failing it.
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "gen_sounds is not built: " << tool;
    DataDir out;
    const std::string cmd = tool.string() + " " + out.path() + "/audio > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int compared = 0;
    for (auto& shipped : std::filesystem::directory_iterator(std::string(LIFTYARD_SOURCE_DATA) + "/audio")) {
        if (shipped.path().extension() != ".wav") continue;
        SCOPED_TRACE(shipped.path().filename().string());
        const auto made = std::filesystem::path(out.path()) / "audio" / shipped.path().filename();
        ASSERT_TRUE(std::filesystem::exists(made));
        // Compared inside EXPECT_TRUE, so that a mismatch doesn't print two whole binary files.
        EXPECT_TRUE(slurp(made) == slurp(shipped.path()));
        ++compared;
    }
    // The walk follows the shipped folder, so an empty folder would pass with nothing compared;
    // the count catches that, and a sound added or removed.
    EXPECT_EQ(compared, 11);
}

} // namespace
} // namespace ly::test
