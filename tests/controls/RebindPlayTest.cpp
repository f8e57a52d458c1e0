// The game binary played twice over one settings folder: a key rebound on the main menu's
// controls screen in the first run works the machine in a level of the second, and the old
// key no longer does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/Headless.h"

using namespace ly::test;
namespace fs = std::filesystem;

namespace {
struct Folder {
    fs::path dir = fs::temp_directory_path() / ("liftyard-rebind-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(dir); }
    ~Folder() { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

// Did tapping this key in a run of level 1 toggle the headlights (the power controller's flag)?
bool headlightsToggled(Folder& f, const std::string& store, const std::string& key) {
    std::string script = f.write("level.txt", "5 tap " + key + "\n"), dump = (f.dir / "level.json").string();
    EXPECT_EQ(runBinary("--headless --scene 1 --frames 10 --data-dir " + store + " --input " + script +
                        " --dump " + dump), 0);
    std::ifstream in(dump);
    auto doc = nlohmann::json::parse(in);
    for (auto& o : doc["objects"])
        if (o["path"] == "/Controls")
            for (auto& c : o["components"])
                if (c["type"] == "ONOFFTruckCrane") return !c["fields"]["keyHeadlights_Bool"].get<bool>();
    ADD_FAILURE() << "no power controller in level 1";
    return false;
}
} // namespace

TEST(RebindPlay, AKeyChangedOnTheMenuWorksInTheNextRunsLevel) {
    Folder f;
    std::string store = (f.dir / "store").string();
    EXPECT_TRUE(headlightsToggled(f, store, "F")); // the default key
    std::string menu = f.write("menu.txt",
                               "1 click /Menu/Main/SettingsButton\n60 click /Menu/SettingsPanel/Controls\n"
                               "63 click /Menu/ControlsPanel/Pages/Arac/headlinghts/Key\n65 tap Return\n");
    ASSERT_EQ(runBinary("--headless --scene Giris --frames 70 --data-dir " + store + " --input " + menu), 0);
    EXPECT_TRUE(headlightsToggled(f, store, "Return"));
    EXPECT_FALSE(headlightsToggled(f, store, "F"));
}
