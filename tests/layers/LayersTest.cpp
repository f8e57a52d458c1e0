// The folders of src/ include only what the layer table lets them and the platform headers name no
// engine backend as a friend; each check also catches its faults in a small made-up tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "layers/LayerTable.h"

namespace fs = std::filesystem;
using ly::test::LayerTable;

namespace {

const fs::path kSrc = fs::path(LIFTYARD_SOURCE_ROOT) / "src";

// Comparing one joined string with the expected text makes a failure print each finding, and
// checks their order too.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

// A throw-away source tree: write files into it, then check it.
class FakeTree {
public:
    // The process id and test name keep tests running in parallel apart, and remove_all clears
    // leftovers under the same name. Construct it only inside a running test, since name() needs a
    // current test, and keep one alive at a time: a second in the same test would get the same
    // path and wipe the first.
    FakeTree() : root_(fs::temp_directory_path() / ("layers-" + std::to_string(::getpid()) + "-" + name())) {
        fs::remove_all(root_);
    }
    ~FakeTree() { fs::remove_all(root_); }
    void write(const std::string& rel, const std::string& text) {
        // The first write also creates the root, which the constructor leaves absent.
        fs::create_directories((root_ / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // check reads it.
        std::ofstream(root_ / rel) << text;
    }
    LayerTable table() const { return LayerTable::load(root_ / "layers.txt"); }
    const fs::path& root() const { return root_; }

private:
    static std::string name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    fs::path root_;
};

// The heading line and the remark after the crane row also exercise comment stripping: neither may
// turn into a folder.
const char* kSmallTable = R"(# folder kind reads
platform  api
engine    engine platform
vehicles  game   platform
crane     game   platform vehicles   # the crane reads its carrier
app       app    platform engine vehicles crane
)";

// Platform headers that name an engine class as a friend, as "file:line: Name". The engine reaches
// their state through BackendAccess alone; the scene core owns nodes and components.
std::vector<std::string> engineFriends(const fs::path& src) {
    // Matches a friend class or struct with a plain, unqualified name, alone on its line; friend
    // functions are not matched. Group 2 is the name.
    static const std::regex friendDecl(R"(^\s*friend\s+(class|struct)\s+(\w+)\s*;)");
    std::set<std::string> engineClasses;
    // Engine classes are known by header name alone: engine/physics/BodyBackend.h contributes
    // BodyBackend, whatever the header holds.
    for (auto& e : fs::recursive_directory_iterator(src / "engine"))
        if (e.path().extension() == ".h") engineClasses.insert(e.path().stem().string());
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(src / "platform")) {
        if (e.path().extension() != ".h") continue;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, friendDecl)) continue;
            std::string name = m[2];
            // A friend without an engine header of its name passes, as do the two permitted names.
            if (!engineClasses.count(name) || name == "BackendAccess" || name == "Scene") continue;
            out.push_back(fs::relative(e.path(), src).generic_string() + ":" + std::to_string(n) + ": " + name);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(Layers, ShippedSourceKeepsToTheTable) {
    LayerTable t = LayerTable::load(kSrc / "layers.txt");
    // A layers.txt that cannot be opened loads as an empty table, which fails here with "the table
    // names no folder".
    EXPECT_EQ(joined(t.problems()), "");
    EXPECT_EQ(joined(t.forbiddenIncludes(kSrc)), "");
}

TEST(Layers, EachForbiddenIncludeOfAFakeTreeIsReported) {
    FakeTree tree;
    tree.write("layers.txt", kSmallTable);
    // Allowed: own folder, the api, a read folder, the standard library, a file beside the
    // includer, third-party headers in the engine, anything in the runner.
    tree.write("platform/Math.h", "#pragma once\n#include <cmath>\n");
    tree.write("vehicles/Truck.h", "#pragma once\n#include <vector>\n#include \"platform/Math.h\"\n");
    // "Beside.h" names no folder, so it passes only because crane/Beside.h is written below. The
    // two includes with a folder are judged by that folder alone.
    tree.write("crane/Boom.cpp",
               "#include \"crane/Boom.h\"\n#include \"vehicles/Truck.h\"\n#include \"Beside.h\"\n");
    tree.write("crane/Boom.h", "#pragma once\n");
    tree.write("crane/Beside.h", "#pragma once\n");
    tree.write("engine/World.cpp", "#include <btBulletDynamicsCommon.h>\n#include \"platform/Math.h\"\n");
    // engine/World.h is never written: an include whose first component is in the table is not
    // looked up on disk.
    tree.write("app/Main.cpp", "#include \"engine/World.h\"\n#include \"crane/Boom.h\"\n");
    // Forbidden, one of each kind.
    tree.write("vehicles/Truck.cpp",
               "#include \"vehicles/Truck.h\"\n"
               "// #include \"crane/Boom.h\" in a comment is no include\n"
               "  #  include \"crane/Boom.h\"\n"
               "#include \"Nowhere.h\"\n");
    tree.write("crane/Hook.h", "#pragma once\n#include <SDL2/SDL.h>\n#include \"engine/World.h\"\n");
    // The second include needs the engine/World.cpp written above. If it did not exist, the
    // message would be "outside the layer table" instead.
    tree.write("crane/CraneTypes.cpp", "#include \"app/Main.h\"\n#include \"../engine/World.cpp\"\n");
    tree.write("platform/Json.h", "#pragma once\n#include <nlohmann/json.hpp>\n");
    tree.write("engine/Game.cpp", "#include \"crane/Boom.h\"\n");
    // A file in an unlisted folder is reported once, without a line number, even though it
    // includes nothing.
    tree.write("tools/Stray.cpp", "\n");

    LayerTable t = tree.table();
    EXPECT_EQ(joined(t.problems()), "");
    // Findings come sorted by file and then by line. The allowed files must add nothing, so a rule
    // that is too strict fails here as well.
    EXPECT_EQ(joined(t.forbiddenIncludes(tree.root())),
              "crane/CraneTypes.cpp:1: crane may not include app/Main.h\n"
              "crane/CraneTypes.cpp:2: crane may not include ../engine/World.cpp\n"
              "crane/Hook.h:2: third-party header <SDL2/SDL.h> in crane\n"
              "crane/Hook.h:3: crane may not include engine/World.h\n"
              "engine/Game.cpp:1: engine may not include crane/Boom.h\n"
              "platform/Json.h:2: third-party header <nlohmann/json.hpp> in platform\n"
              "tools/Stray.cpp: folder tools is not in the layer table\n"
              "vehicles/Truck.cpp:3: vehicles may not include crane/Boom.h\n"
              "vehicles/Truck.cpp:4: include of Nowhere.h outside the layer table\n");
}

TEST(Layers, PlatformHeadersLetTheEngineInOnlyThroughBackendAccess) {
    EXPECT_EQ(joined(engineFriends(kSrc)), "");

    FakeTree tree;
    // Empty headers are enough, because only their names are collected.
    tree.write("engine/core/BackendAccess.h", "");
    tree.write("engine/core/Scene.h", "");
    tree.write("engine/physics/BodyBackend.h", "");
    tree.write("platform/Body.h", "class Body {\n    friend struct BackendAccess;\n    friend class Scene;\n"
                                  "    friend class Wheel;\n    friend class BodyBackend;\n};\n");
    EXPECT_EQ(joined(engineFriends(tree.root())), "platform/Body.h:5: BodyBackend\n");
}

TEST(Layers, FaultsOfTheTableItselfAreReported) {
    struct Case {
        const char* table;
        const char* problems;
    };
    // Each table breaks one rule, except the last, which has an unknown folder and an unknown
    // kind. In the second, crane and vehicles may each read a game folder, so the circle is the
    // only fault, and both members report it in name order. The row with kind plugin draws no
    // complaint about its read of platform, since an unknown kind has no read rule.
    const Case cases[] = {
        {"", "the table names no folder\n"},
        {"platform api\ncrane game platform vehicles\nvehicles game platform crane\n",
         "crane: reads itself through a circle\nvehicles: reads itself through a circle\n"},
        {"platform api\nengine engine platform\ncrane game platform engine\n",
         "crane: a game folder may not read engine\n"},
        {"platform api\nengine engine platform crane\ncrane game platform\n", "engine: may not read crane\n"},
        {"platform api crane\ncrane game\n", "platform: may not read crane\n"},
        {"platform api\ncrane game platform carrier\nmissions plugin platform\n",
         "crane: reads unknown folder carrier\nmissions: unknown kind plugin\n"},
    };
    for (const Case& c : cases) {
        // Built anew for each case: the destructor removes the directory before the next tree
        // takes the same path.
        FakeTree tree;
        tree.write("layers.txt", c.table);
        EXPECT_EQ(joined(tree.table().problems()), c.problems) << c.table;
    }
}
