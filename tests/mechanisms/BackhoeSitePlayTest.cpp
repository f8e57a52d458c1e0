// The backhoe site played by the game binary from a script and read from its dump: the loader
// scoops three sandbags by contact, carries them and dumps them in the walled bay, whose zone
// counts them. (The same script plays the level from the menu to its success panel.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Headless.h"

using namespace ly::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

struct Dump {
    json doc;
    const json& object(const std::string& path) const {
        for (const json& o : doc["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no object " << path;
        static json none = json::object();
        return none;
    }
    float at(const std::string& path, int axis) const { return object(path)["position"][axis].get<float>(); }
};

Dump play(int frames) {
    fs::path script = fs::path(__FILE__).parent_path().parent_path() / "missions" / "backhoe_site_play.txt";
    fs::path out = fs::temp_directory_path() / ("backhoe_site_" + std::to_string(::getpid()) + "_" +
                                                std::to_string(frames) + ".json");
    std::string log;
    int rc = runBinary("--headless --scene backhoe_site --frames " + std::to_string(frames) +
                           " --input " + script.string() + " --dump " + out.string(),
                       &log);
    EXPECT_EQ(rc, 0) << log;
    Dump d;
    std::ifstream in(out);
    EXPECT_TRUE(in.good()) << log;
    if (in.good()) in >> d.doc;
    fs::remove(out);
    return d;
}

} // namespace

TEST(BackhoeSitePlay, TheLoaderScoopsCarriesAndDumpsThreeSandbags) {
    // Arms raised with the bucket curled: a sandbag rides in it, well clear of the ground.
    Dump mid = play(330);
    float carried = std::max({mid.at("/Sandbag1", 1), mid.at("/Sandbag2", 1), mid.at("/Sandbag3", 1)});
    EXPECT_GT(carried, 1.0f);
    // Driven to the bay and dumped: both bags lie on the bay's floor, between its walls.
    Dump end = play(620);
    for (const char* bag : {"/Sandbag1", "/Sandbag2", "/Sandbag3"}) {
        SCOPED_TRACE(bag);
        EXPECT_GT(end.at(bag, 0), 9.5f);
        EXPECT_LT(end.at(bag, 0), 15.5f);
        EXPECT_LT(std::abs(end.at(bag, 2)), 3.0f);
        EXPECT_LT(end.at(bag, 1), 0.5f);
    }
    EXPECT_GT(end.at("/Backhoe", 0), 5.0f) << "the machine drove there";
    for (const json& c : end.object("/DropZone")["components"]) {
        if (c["type"] == "kargosistem") {
            EXPECT_GE(c["fields"]["sayi"].get<int>(), 3);
        }
    }
}
