// Damaged and hostile data, scripts and command lines, run through the real game binary: each
// one exits with a clear code and names what is wrong, never crashes, hangs or blows up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/store/SettingsStore.h"
#include "support/Headless.h"

namespace ly::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A file that cannot be opened reads as an empty string, without an error here. A wrong path
// therefore shows up one step later: replaceText fails to find its text, and json::parse throws on
// the empty input.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
// Missing parent folders are made first, so a case can add files in folders the data copy lacks,
// such as prefabs/fan. An existing file is replaced whole. The stream is a temporary that closes
// at the end of its statement, so the text has left the stream's buffer before the game binary is
// started.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}
// Replaces the first occurrence of a piece of text in a data file.
void replaceText(const fs::path& p, const std::string& from, const std::string& to) {
    std::string t = readText(p);
    size_t at = t.find(from);
    // A failed ASSERT returns from this helper only. The test is marked as failed, but the case
    // still runs, with the file unchanged.
    ASSERT_NE(at, std::string::npos) << p << " has no " << from;
    writeText(p, t.replace(at, from.size(), to));
}
void editJson(const fs::path& p, const std::function<void(json&)>& edit) {
    json j = json::parse(readText(p));
    edit(j);
    writeText(p, j.dump(1));
}
// The first object under j that has key, depth first.
json* firstWith(json& j, const std::string& key) {
    // An object is tested before its children, so an outer match wins over one nested inside it.
    // The result points into j and is good only while that part of the document stays in place;
    // null means that no object has the key.
    if (j.is_object() && j.contains(key)) return &j;
    if (j.is_structured())
        for (auto& v : j)
            if (json* f = firstWith(v, key)) return f;
    return nullptr;
}

// A PNG of a few bytes whose header claims a huge picture.
std::string hugePngHeader(uint32_t w, uint32_t h) {
    // PNG stores its integers with the highest byte first: 20000 is 0x4E20 and becomes the bytes
    // 00 00 4E 20.
    auto be = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // The argument starts with the four type letters. They count towards the checksum but not
    // towards the length, hence size() - 4: the 68 characters of the IDAT chunk give a length of
    // 64.
    auto chunk = [&](const std::string& typeAndData) {
        uint32_t crc = 0xffffffffu;
        for (unsigned char c : typeAndData) {
            crc ^= c;
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in only for a set bit. The final inversion is the ~crc below.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return be(uint32_t(typeAndData.size() - 4)) + typeAndData + be(~crc);
    };
    // Eight bits per channel and colour type 6 (RGBA) make a well-formed header with a correct
    // checksum, so only the size is left to object to. Decoded, 20000 x 20000 x 4 would take 1.6
    // billion bytes. The IDAT body is filler and not a compressed picture, so the expected message
    // has to come from the header.
    std::string ihdr = "IHDR" + be(w) + be(h) + std::string{8, 6, 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + chunk(ihdr) + chunk("IDAT" + std::string(64, 'x')) + chunk("IEND");
}

// A depth of 3 gives [[[]]]. The brackets balance, so the text is valid JSON and only its depth
// can be refused. The depth must not be negative, because it is converted to an unsigned size.
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// One row of the table. mutate runs on a fresh copy of the data before the binary starts, and args
// is expanded only after that, so a script it writes into the work folder can be named as
// WORK/play.txt.
struct Case {
    const char* what;
    std::function<void(const fs::path& data, const fs::path& work)> mutate;
    std::string args;      ///< DATA and WORK stand for the data copy and a scratch folder
    int exitCode;
    std::vector<std::string> expected; ///< pieces of the output, all present
};

// Both paths are relative to the data folder. The crate's path is also written into the crate
// itself as a prefab reference, so it has to keep the form that the data files use.
const fs::path kCrate = "prefabs/loads/crate.json";
const fs::path kYard = "scenes/crane_yard.json";

// Replaces the whole physics block, whatever its type, while physicsKey below changes one key and
// keeps the others.
void setPhysics(const fs::path& data, const json& physics) {
    editJson(data / kYard, [&](json& j) { j["settings"]["physics"] = physics; });
}
// The returned function is stored in kCases and runs long after this call, so it captures by
// value. The key is kept as a bare pointer and must be a string literal.
auto physicsKey(const char* key, json value) {
    return [key, value](const fs::path& d, const fs::path&) {
        editJson(d / kYard, [&](json& j) { j["settings"]["physics"][key] = value; });
    };
}
auto script(std::string text) {
    return [text](const fs::path&, const fs::path& w) { writeText(w / "play.txt", text); };
}
void nothing(const fs::path&, const fs::path&) {}

// kCases joins these strings while it is being initialised, so they have to stay above it. The 3
// frames in kPlay are also part of an expected message, "past the last frame (3)".
const std::string kLint = "--lint --data DATA";
const std::string kPlay = "--headless --data DATA --scene crane_yard --frames 3";

// The rows expect exit code 2 where data, a script or an option is refused, and 1 where the run is
// accepted but its dump cannot be written. Lint rows check the message without playing; kPlay rows
// show that a normal start meets the same fault.
const Case kCases[] = {
    // Numbers too large for any field.
    {"a mass of 1e400 in a prefab", [](auto& d, auto&) { replaceText(d / kCrate, "\"mass\": 350", "\"mass\": 1e400"); },
     kLint, 2, {"data/prefabs/loads/crate.json: line 17: the number 1e400 is out of range, at /root/children/0/components/0/mass"}},
    {"1e400 twice in the build list", [](auto& d, auto&) { writeText(d / "scenes.json", "{\"scenes\": [\"menu\", 1e400, 2e999]}"); },
     "--headless --data DATA --frames 1", 2, {"data/scenes.json: line 1: the number 1e400 is out of range, at /scenes/1"}},
    {"1e400 in a config file", [](auto& d, auto&) { writeText(d / "config/levels.json", "{\"x\": -1e400}"); },
     kLint, 2, {"data/config/levels.json: line 1: the number -1e400 is out of range, at /x"}},
    {"a config value that is not UTF-8", [](auto& d, auto&) {
         // Swaps the first character, the opening brace, for a brace plus one new member, and
         // leaves the rest of the file as it was. It is done on raw text because json::dump throws
         // on strings that are not UTF-8.
         writeText(d / "config/analytics.json", readText(d / "config/analytics.json").replace(0, 1, "{\"queueLimit\": \"\xff\xfe\",\n"));
     }, kLint, 2, {"data/config/analytics.json: not valid JSON", "ill-formed UTF-8"}},
    {"a mass of 1e39 (infinite as a float)", [](auto& d, auto&) { replaceText(d / kCrate, "\"mass\": 350", "\"mass\": 1e39"); },
     kLint, 2, {"data/prefabs/loads/crate.json", "[RigidBody].mass: expected a finite number within float range, got 1e+39"}},
    {"a mass beyond its range", [](auto& d, auto&) { replaceText(d / kCrate, "\"mass\": 350", "\"mass\": 1e12"); },
     kLint, 2, {"[RigidBody].mass: expected 0..1e+07 kg"}},
    {"a position of 1e39", [](auto& d, auto&) { editJson(d / kCrate, [](json& j) { j["root"]["position"] = {0, 1e39, 0}; }); },
     kLint, 2, {"data/prefabs/loads/crate.json: /Crate: \"position\": expected [x, y, z], got [0,1e+39,0]"}},
    {"a colour channel of 2^32", [](auto& d, auto&) {
         // 4294967296 is 2^32, which becomes 0 when cut to 32 bits, and 0 is a valid channel. The
         // row passes only if the value is checked before any such cut.
         editJson(d / "prefabs/ui/crane_panel.json", [](json& j) {
             json* o = firstWith(j, "color");
             ASSERT_NE(o, nullptr);
             (*o)["color"] = {4294967296ull, 0, 0, 255};
         });
     }, kLint, 2, {"data/prefabs/ui/crane_panel.json", ".color: expected a colour [r, g, b, a] of 0..255"}},
    // The scene's physics settings.
    {"fixedStep 1e-9", physicsKey("fixedStep", 1e-9), kLint, 2, {"data/scenes/crane_yard.json: settings.physics.fixedStep: expected 0.001..0.1 s"}},
    {"fixedStep 0", physicsKey("fixedStep", 0), kLint, 2, {"settings.physics.fixedStep: expected 0.001..0.1 s, got 0"}},
    {"fixedStep -0.02", physicsKey("fixedStep", -0.02), kLint, 2, {"settings.physics.fixedStep: expected 0.001..0.1 s"}},
    {"fixedStep \"fast\"", physicsKey("fixedStep", "fast"), kLint, 2, {"settings.physics.fixedStep: expected a number, got \"fast\""}},
    {"solverIterations 1e9", physicsKey("solverIterations", 1000000000), kLint, 2, {"settings.physics.solverIterations: expected 1..200"}},
    {"solverIterations 2^32+1", physicsKey("solverIterations", 4294967297ull), kLint, 2, {"settings.physics.solverIterations: expected a whole number within 32 bits"}},
    {"gravity as words", physicsKey("gravity", "down"), kLint, 2, {"settings.physics.gravity: expected [x, y, z], got \"down\""}},
    {"fog that starts at 1e39", [](auto& d, auto&) {
         // 1e39 is an ordinary double, so it survives editJson, but it is above the largest float,
         // about 3.4e38.
         editJson(d / kYard, [](json& j) { j["settings"]["render"]["fogStart"] = 1e39; });
     }, kLint, 2, {"data/scenes/crane_yard.json: render settings: bad value for \"fogStart\": 1e+39"}},
    {"physics as a string", [](auto& d, auto&) { setPhysics(d, "fast"); }, kLint, 2, {"settings.physics: expected an object, got \"fast\""}},
    {"fixedStep 1e-9 refuses to start, not hangs", physicsKey("fixedStep", 1e-9), kPlay, 2, {"data/scenes/crane_yard.json"}},
    // Structure.
    {"a prefab that contains itself three times", [](auto& d, auto&) {
         // Three references instead of one make unchecked loading grow as 3, 9, 27 and so on, so
         // the cycle has to be noticed at the first repeat.
         editJson(d / kCrate, [](json& j) {
             for (int i = 0; i < 3; ++i) j["root"]["children"].push_back({{"name", "Again" + std::to_string(i)}, {"prefab", kCrate.string()}});
         });
     }, kLint, 2, {"prefab contains itself: prefabs/loads/crate.json -> prefabs/loads/crate.json"}},
    {"prefabs that multiply eightfold seven times over", [](auto& d, auto&) {
         // Each file holds eight copies of the next, so 0.json stands for 8^7 = 2097152 leaves. No
         // file contains itself and the nesting is only seven deep, under the limit of 16, which
         // leaves the object count as the one limit that can stop it.
         for (int level = 0; level < 7; ++level) {
             json kids = json::array();
             for (int i = 0; i < 8; ++i) kids.push_back({{"name", "C" + std::to_string(i)}, {"prefab", "prefabs/fan/" + std::to_string(level + 1) + ".json"}});
             writeText(d / "prefabs/fan" / (std::to_string(level) + ".json"), json({{"root", {{"name", "F"}, {"children", kids}}}}).dump());
         }
         writeText(d / "prefabs/fan/7.json", R"({"root": {"name": "Leaf"}})");
     }, kLint, 2, {"data/prefabs/fan/", "more than 100000 objects; the rest is left out"}},
    {"a chain of 20 prefabs", [](auto& d, auto&) {
         // The opposite shape to the fan: one child per level keeps the object count tiny, while
         // 0.json leads 20 references down, past the limit of 16.
         for (int i = 0; i < 20; ++i)
             writeText(d / "prefabs/chain" / (std::to_string(i) + ".json"),
                       json({{"root", {{"name", "L"}, {"children", {{{"name", "N"}, {"prefab", "prefabs/chain/" + std::to_string(i + 1) + ".json"}}}}}}}).dump());
         writeText(d / "prefabs/chain/20.json", R"({"root": {"name": "End"}})");
     }, kLint, 2, {"data/prefabs/chain/", "prefabs nested more than 16 deep"}},
    {"objects nested 20000 deep", [](auto& d, auto&) { writeText(d / kYard, "{\"objects\": " + nested(20000) + "}"); },
     kLint, 2, {"data/scenes/crane_yard.json: not valid JSON: nested deeper than 512 levels"}},
    {"a 150-byte PNG claiming 20000 x 20000", [](auto& d, auto&) { writeText(d / "prefabs/loads/hook_icon.png", hugePngHeader(20000, 20000)); },
     kLint, 2, {"prefabs/loads/hook_icon.png", "20000 x 20000 pixels is beyond the limit"}},
    // Input scripts and the command line.
    {"a script frame of 2^31", script("2147483648 tap Space\n"), kPlay + " --input WORK/play.txt", 2, {"play.txt:1: frame 2147483648 is beyond"}},
    {"mouse nan", script("2 mouse nan 0\n"), kPlay + " --input WORK/play.txt", 2, {"play.txt:1: mouse needs numbers"}},
    {"wheel inf", script("2 wheel inf\n"), kPlay + " --input WORK/play.txt", 2, {"play.txt:1: wheel needs numbers"}},
    {"a folder as the script", [](auto&, auto& w) { fs::create_directories(w / "dir"); }, kPlay + " --input WORK/dir", 2, {"cannot read the input script"}},
    {"--dt nan", nothing, "--headless --data DATA --frames 2 --dt nan", 2, {"--dt needs seconds"}},
    {"--frames beyond 32 bits", nothing, "--headless --data DATA --frames 4294967297", 2, {"--frames needs a whole number"}},
    {"a screenshot past the last frame", nothing, kPlay + " --screenshot WORK/a.png@9", 2, {"--screenshot frame 9 is past the last frame (3)"}},
    {"a screenshot with no name", nothing, kPlay + " --screenshot @2", 2, {"--screenshot needs a file name"}},
    {"a dump that cannot be written", nothing, kPlay + " --dump WORK/missing/dump.json", 1, {"cannot write the dump"}},
};

TEST(HostileData, EveryCaseExitsWithItsCodeAndNamesTheFault) {
    const fs::path root = fs::temp_directory_path() / ("liftyard-hostile-" + std::to_string(::getpid()));
    for (const Case& c : kCases) {
        // Each case starts from an untouched copy, so one case's damage cannot satisfy or spoil
        // the next. This also clears what an interrupted run with the same process id left; a
        // missing folder is no error.
        fs::remove_all(root);
        fs::path data = root / "data", work = root / "work";
        // Also makes root, which has to exist before the copy: fs::copy creates the data folder
        // but not the parents above it.
        fs::create_directories(work);
        fs::copy(LIFTYARD_SOURCE_DATA, data, fs::copy_options::recursive);
        c.mutate(data, work);
        std::string args = c.args;
        // Both placeholders are four letters long, which is the 4 in replace. The search is
        // case-sensitive, so the lowercase data and work in the inserted paths do not match. Each
        // search starts again from the front, so a path must not contain its own placeholder.
        for (auto [key, value] : {std::pair{"DATA", data.string()}, {"WORK", work.string()}})
            for (size_t at; (at = args.find(key)) != std::string::npos;) args.replace(at, 4, value);
        std::string out;
        int rc = runBinary(args, &out);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure; c.what tells
        // which one it was.
        EXPECT_EQ(rc, c.exitCode) << c.what << ":\n" << out.substr(0, 2000);
        for (auto& piece : c.expected)
            EXPECT_NE(out.find(piece), std::string::npos) << c.what << ": no \"" << piece << "\" in\n" << out.substr(0, 2000);
    }
    fs::remove_all(root);
}

// Bytes that are not UTF-8, in a script's text and a stored value, still give a dump that is
// valid JSON.
TEST(HostileData, TextThatIsNotUtf8StillDumpsAsJson) {
    const fs::path dir = fs::temp_directory_path() / ("liftyard-utf8-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The bytes 0xff and 0xfe never occur in UTF-8, and 0xc3 opens a two-byte character that the
    // line end cuts short, so both kinds of damage are covered.
    writeText(dir / "play.txt", "2 call /Nowhere\xff\xfe Props.bagla caf\xc3\n3 tap Space\n");
    {
        // The inner block ends this store's life before the binary opens the same folder through
        // --data-dir.
        SettingsStore stored((dir / "store").string(), [](const std::string&) {});
        stored.setString("ad\xff", "caf\xc3 \xfe");
    }
    std::string out;
    int rc = runBinary("--headless --scene crane_yard --frames 4 --input " + (dir / "play.txt").string() +
                           " --dump " + (dir / "dump.json").string() + " --data-dir " + (dir / "store").string(),
                       &out);
    // A call to an object that does not exist is only logged, so the run still ends with 0.
    EXPECT_EQ(rc, 0) << out;
    // With exceptions off, a bad dump comes back as a discarded value that the next line can
    // report. The parser refuses ill-formed UTF-8, so raw bytes copied into the dump would fail
    // here.
    json dump = json::parse(readText(dir / "dump.json"), nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << "the dump is not valid JSON";
    bool stored = false;
    // rfind(text, 0) == 0 means "starts with". Only the readable beginnings are compared, which
    // leaves open how the bad bytes are written.
    for (auto& [key, value] : dump["settings"].items())
        stored |= key.rfind("ad", 0) == 0 && value.is_string() && value.get<std::string>().rfind("caf", 0) == 0;
    EXPECT_TRUE(stored) << dump["settings"].dump();
    bool logged = false;
    for (auto& line : dump["log"]) logged |= line.get<std::string>().find("Input script: no Props.bagla on /Nowhere") == 0;
    EXPECT_TRUE(logged) << dump["log"].dump();
    fs::remove_all(dir);
}

// A full disk: the screenshot and the dump each fail with the reason and exit 1, and what had
// those names before is left as it was. Needs a small scratch file system (root may mount one).
TEST(HostileData, AFullDiskFailsTheRunAndKeepsEarlierFiles) {
    const fs::path disk = fs::temp_directory_path() / ("liftyard-full-" + std::to_string(::getpid()));
    fs::create_directories(disk);
    // The user id is tested first, so mount is tried by root alone. Root may still be refused, in
    // a container for example, and then the test is skipped.
    if (::geteuid() != 0 || std::system(("mount -t tmpfs -o size=64k tmpfs " + disk.string() + " 2>/dev/null").c_str()) != 0) {
        fs::remove_all(disk);
        GTEST_SKIP() << "no scratch file system can be mounted here";
    }
    // The destructor runs however the test body ends. The folder is deleted only once umount has
    // succeeded, because before that the delete would work inside the mounted file system.
    struct Unmount {
        fs::path at;
        ~Unmount() {
            if (std::system(("umount " + at.string()).c_str()) == 0) fs::remove_all(at);
        }
    } unmount{disk};
    // The old files go first, while there is room. With 4 KiB pages the 64k are 16 pages: the two
    // small files take one each and the filler wants 15, so it uses up whatever is left.
    writeText(disk / "shot.png", "old picture");
    writeText(disk / "dump.json", "{\"old\": true}");
    writeText(disk / "filler", std::string(60000, 'x'));
    std::string out;
    int rc = runBinary("--headless --scene crane_yard --frames 3 --screenshot " + (disk / "shot.png").string() +
                           " --dump " + (disk / "dump.json").string(), &out);
    // Both messages are required, so a failed screenshot must not keep the dump from being tried
    // and reported.
    EXPECT_EQ(rc, 1) << out;
    EXPECT_NE(out.find("Screenshot failed: could not write " + (disk / "shot.png").string()), std::string::npos) << out;
    EXPECT_NE(out.find("cannot write the dump: No space left on device"), std::string::npos) << out;
    EXPECT_EQ(readText(disk / "shot.png"), "old picture");
    EXPECT_EQ(readText(disk / "dump.json"), "{\"old\": true}");
    // The three are shot.png, dump.json and filler; a temporary file left by a failed write would
    // make it four.
    int files = 0;
    for (auto& e : fs::directory_iterator(disk)) files += e.is_regular_file();
    EXPECT_EQ(files, 3) << "no part files are left behind";
}

} // namespace
} // namespace ly::test
