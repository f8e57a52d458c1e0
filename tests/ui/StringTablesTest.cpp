// Every word a player can see has an entry in every language's table, and the language is the
// player's choice, else the system's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <map>

#include "controls/ControlsScreen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/StringTable.h"
#include "platform/Language.h"
#include "support/Headless.h"

using namespace ly;
using namespace ly::test;
namespace fs = std::filesystem;

namespace {
// Every Text's authored words in a scene or prefab file, with where they are.
void collectTexts(const nlohmann::json& j, const std::string& file, std::map<std::string, std::string>& out) {
    // Recurses through object values and array elements alike, so a Text is found at whatever
    // depth its components or children lie. A text met again keeps the file it was first found in,
    // because emplace leaves an existing key alone.
    if (j.is_object()) {
        if (j.value("type", "") == "Text" && j.contains("text") && j["text"].is_string())
            out.emplace(j["text"].get<std::string>(), file);
        for (auto& [k, v] : j.items()) collectTexts(v, file, out);
    } else if (j.is_array()) {
        for (auto& v : j) collectTexts(v, file, out);
    }
}

// Maps each text to one place that uses it. The place serves the failure message, and the map
// makes a repeated text count once.
std::map<std::string, std::string> shippedTexts() {
    std::map<std::string, std::string> out;
    for (const char* folder : {"scenes", "prefabs"})
        for (auto& f : fs::recursive_directory_iterator(fs::path(LIFTYARD_SOURCE_DATA) / folder))
            if (f.path().extension() == ".json") {
                std::ifstream in(f.path());
                collectTexts(nlohmann::json::parse(in), fs::relative(f.path(), LIFTYARD_SOURCE_DATA).string(), out);
            }
    for (auto& p : ControlsScreen::phrases()) out.emplace(p, "the controls screen's status line");
    // The level list shows each level's title (also split at ": " over two lines) and goal.
    std::ifstream levels(fs::path(LIFTYARD_SOURCE_DATA) / "config" / "levels.json");
    // A missing file gives a null document and malformed text a discarded one. Neither is an
    // object, so the level texts are then left out without an exception, whereas a malformed scene
    // file throws above.
    auto doc = levels ? nlohmann::json::parse(levels, nullptr, false) : nlohmann::json();
    if (doc.is_object() && doc.contains("levels"))
        for (auto& l : doc["levels"]) {
            std::string title = l.value("title", ""), goal = l.value("goal", "");
            out.emplace(title, "config/levels.json");
            out.emplace(goal, "config/levels.json");
            // A title like "Yard: Night" is entered whole and as "Yard" and "Night". The split is
            // at the first ": ", so a later one stays in the second part.
            if (size_t colon = title.find(": "); colon != std::string::npos) {
                out.emplace(title.substr(0, colon), "config/levels.json");
                out.emplace(title.substr(colon + 2), "config/levels.json");
            }
        }
    return out;
}

// Replaces the three locale variables for the life of the object. They belong to the whole
// process, so leaving them changed would affect later tests.
struct Env {
    explicit Env(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            if (const char* old = std::getenv(v)) saved.emplace_back(v, old);
            unsetenv(v);
        }
        for (auto& [k, v] : vars) setenv(k, v, 1);
    }
    ~Env() {
        // Clears first, because a variable that was unset before has no saved entry and must end
        // up unset again.
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
        for (auto& [k, v] : saved) setenv(k.c_str(), v.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::string>> saved;
};
} // namespace

TEST(StringTables, EveryShippedTextHasAnEntryInEveryLanguage) {
    auto texts = shippedTexts();
    // Without this floor a nearly empty collection would let the loops below pass with little
    // checked.
    ASSERT_GT(texts.size(), 50u);
    for (auto& code : Language::codes()) {
        StringTable table;
        std::string error, file = std::string(LIFTYARD_SOURCE_DATA) + "/strings/" + code + ".json";
        ASSERT_TRUE(table.load(file, error)) << error;
        for (auto& [text, where] : texts) {
            if (!StringTable::hasLetters(text)) continue;
            EXPECT_NE(table.find(text), nullptr)
                << "data/strings/" << code << ".json has no entry for \"" << text << "\" (" << where << ")";
        }
    }
}

TEST(StringTables, TheLanguageIsTheStoredChoiceElseTheLocale) {
    struct Case { std::initializer_list<std::pair<const char*, const char*>> env; const char* expected; };
    // LC_MESSAGES wins over LANG and LC_ALL wins over LANG. German and an empty environment both
    // fall back to "en".
    const Case cases[] = {
        {{{"LANG", "tr_TR.UTF-8"}}, "tr"},
        {{{"LANG", "de_DE.UTF-8"}}, "en"},
        {{}, "en"},
        {{{"LANG", "tr_TR.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "tr_TR"}}, "tr"},
    };
    for (auto& c : cases) {
        Env env(c.env);
        EXPECT_EQ(Language::fromLocale(), c.expected);
    }
    // Declared before the game, so the locale is in place when the game starts and is restored
    // after the game is destroyed.
    Env env({{"LANG", "tr_TR.UTF-8"}});
    HeadlessGame g;
    EXPECT_EQ(Language::current(), "tr");
    EXPECT_EQ(Language::translate("Oyna"), "Oyna");
    EXPECT_FALSE(g.engine().settings().has("language")); // the locale is read, not stored
    Language::set("en");
    EXPECT_EQ(Language::translate("Oyna"), "Play");
    EXPECT_EQ(Language::translate("02:30"), "02:30");
    EXPECT_EQ(Language::translate("no such words"), "no such words");
    // A code without a table is refused, so the stored choice stays "en".
    Language::set("xx");
    EXPECT_EQ(g.engine().settings().getString("language", ""), "en");
}
