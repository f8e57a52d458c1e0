// A scene's render settings: what is given is used, mistakes are reported and keep defaults.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/RenderSettings.h"

namespace ly::test {
namespace {

TEST(RenderSettings, GivenKeysAreUsedAndMistakesReported) {
    std::vector<std::string> problems;
    auto s = RenderSettings::fromJson(nlohmann::json::parse(R"({
        "sunDirection": [0, -1, 0], "skyHorizon": [0.9, 0.8, 0.7], "fogEnd": 250,
        "sunColour": [1, 1, 1], "fogStart": "near" })"), &problems);
    EXPECT_EQ(s.sunDirection, (Vec3{0, -1, 0}));
    EXPECT_EQ(s.fogEnd, 250.0f);
    // Compared with a default-constructed object, so the test still holds when the default is
    // changed.
    EXPECT_EQ(s.fogStart, RenderSettings{}.fogStart);
    EXPECT_EQ(s.fogColor, (Color{0.9f, 0.8f, 0.7f, 1})) << "fog takes the horizon's colour unless given";
    // One known key with a value of the wrong type and one key that is reported for its name. The
    // indices below fix the order too: fogStart comes first although the text gives it last.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"fogStart\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"sunColour\""), std::string::npos) << problems[1];
}

} // namespace
} // namespace ly::test
