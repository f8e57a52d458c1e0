// Seeded, deterministic fuzzing of what a modder or a broken disk can hand the game: scenes,
// prefabs and the build list for the loader, and input scripts and command lines for the
// scripted player. The seed corpus is the shipped data; every mutant must load or be refused
// with its file named, and a script that parses must play without a non-finite pose. Damaged
// pictures, models and settings files are read or refused, never a crash.
// LIFTYARD_FUZZ_ROUNDS and LIFTYARD_FUZZ_SEED run it longer or elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "engine/core/ImageLimits.h"
#include "engine/render/GltfLoader.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/SpriteLoader.h"
#include "support/Headless.h"

namespace ly::test {
namespace {

namespace fs = std::filesystem;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Mutates text the way damage and mischief do: flipped and lost bytes, repeated pieces,
/// numbers swapped for extremes, tokens inserted, deep nesting.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}
    std::string operator()(std::string t) {
        int steps = 1 + int(pick(4));
        for (int i = 0; i < steps; ++i) step(t);
        return t;
    }
    size_t pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }

private:
    void step(std::string& t) {
        static const char* tokens[] = {"1e400", "-1e39", "4294967297", "-2147483649", "nan", "inf", "0",
                                       "-0.0", "1e-9", "null", "true", "\"\"", "[]", "{}", "\"fast\"",
                                       "\xff\xfe", "\"prefab\": \"prefabs/loads/crate.json\"", ",", ":",
                                       "\"/\"", "\"..\"", "2147483648", "\"#zz\"", "\"a/b\""};
        size_t at = pick(t.size() + 1);
        switch (pick(7)) {
        case 0: // a flipped byte
            if (!t.empty()) t[pick(t.size())] ^= char(1u << pick(8));
            break;
        case 1: // lost bytes
            t.erase(at, pick(64));
            break;
        case 2: { // a piece repeated elsewhere
            if (t.empty()) break;
            size_t from = pick(t.size()), len = pick(std::min<size_t>(256, t.size() - from));
            t.insert(at, t.substr(from, len));
            break;
        }
        case 3: { // a number swapped for an extreme
            size_t n = t.find_first_of("0123456789", at);
            if (n == std::string::npos) break;
            size_t end = t.find_first_not_of("0123456789.eE+-", n);
            t.replace(n, (end == std::string::npos ? t.size() : end) - n, tokens[pick(9)]);
            break;
        }
        case 4: // a token put in
            t.insert(at, tokens[pick(std::size(tokens))]);
            break;
        case 5: { // deep nesting
            size_t depth = pick(2) ? 600 : 20 + pick(200);
            t.insert(at, std::string(depth, pick(2) ? '[' : '{'));
            break;
        }
        default: // truncation, as a full disk leaves it
            t.resize(at);
            break;
        }
    }
    std::mt19937 rng_;
};

struct Corpus {
    std::vector<std::pair<fs::path, std::string>> files; ///< data-relative path, text
};

Corpus shippedJson() {
    Corpus c;
    fs::path root = LIFTYARD_SOURCE_DATA;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.path().extension() == ".json") {
            // Materials and other assets are read once per run, so mutants of them would not be seen.
            fs::path rel = fs::relative(e.path(), root);
            std::string top = rel.begin()->string();
            if (top == "scenes" || top == "prefabs" || rel == "scenes.json")
                c.files.push_back({rel, readText(e.path())});
        }
    std::sort(c.files.begin(), c.files.end());
    return c;
}

bool namesAFile(const std::string& error) {
    return error.rfind("data/", 0) == 0 || error.rfind("not a scene name", 0) == 0 ||
           error.rfind("Scene ", 0) == 0;
}

TEST(Fuzz, MutatedDataLoadsOrIsRefusedWithItsFileNamed) {
    const int rounds = envInt("LIFTYARD_FUZZ_ROUNDS", 300);
    Mutator mutate(uint32_t(envInt("LIFTYARD_FUZZ_SEED", 15)));
    Corpus corpus = shippedJson();
    ASSERT_FALSE(corpus.files.empty());
    fs::path data = fs::temp_directory_path() / ("liftyard-fuzz-data-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data.parent_path());
    fs::copy(LIFTYARD_SOURCE_DATA, data, fs::copy_options::recursive);
    HeadlessGame game(HeadlessOptions::withData(data.string()));
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto& [rel, text] = corpus.files[mutate.pick(corpus.files.size())];
        std::string mutant = mutate(text);
        // Prefabs are read once per run: a mutant prefab goes under a new name, placed by a scene.
        bool prefab = rel.string().rfind("prefabs/", 0) == 0;
        fs::path target = prefab ? fs::path("prefabs/fuzz") / (std::to_string(round) + ".json") : rel;
        fs::create_directories((data / target).parent_path());
        std::ofstream(data / target, std::ios::binary) << mutant;
        if (prefab)
            std::ofstream(data / "scenes/fuzz.json")
                << R"({"objects": [{"name": "Placed", "prefab": ")" + target.generic_string() + R"("}]})";
        std::vector<std::string> errors;
        std::string scene = prefab ? "fuzz" : rel.parent_path() == "scenes" ? rel.stem().string() : "";
        bool listed = game.engine().loadBuildList(&errors);
        bool loaded = scene.empty() || game.engine().loadScene(scene, &errors);
        if (!listed || !loaded) ++refused;
        for (auto& e : errors) EXPECT_TRUE(namesAFile(e)) << "round " << round << " (" << rel << "): " << e;
        if (loaded && game.engine().scene()) game.frames(2);
        std::ofstream(data / rel, std::ios::binary) << text; // back as shipped for the next round
    }
    EXPECT_GT(refused, 0) << "no mutant was refused: the mutator is not biting";
    fs::remove_all(data);
}

// Every node's world pose is a finite number.
bool posesFinite(Engine& e) {
    bool ok = true;
    if (e.scene())
        e.scene()->forEachNode([&](Node& n) {
            Vec3 p = n.position();
            ok = ok && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        });
    return ok;
}

TEST(Fuzz, MutatedScriptsAndCommandLinesAreRefusedOrPlayed) {
    const int rounds = envInt("LIFTYARD_FUZZ_ROUNDS", 300);
    Mutator mutate(uint32_t(envInt("LIFTYARD_FUZZ_SEED", 15)) + 1);
    fs::path here = fs::path(__FILE__).parent_path().parent_path();
    std::vector<std::string> seeds = {readText(here / "crane/crane_yard_play.txt"),
                                      readText(here / "crane/crane_yard_touch.txt"),
                                      "2 mouse 3 4\n3 wheel 1\n4 axis Horizontal 0.5\n5 drag /CranePanel x 1 2\n"};
    HeadlessGame game;
    game.loadNamed("crane_yard");
    int played = 0;
    for (int round = 0; round < rounds; ++round) {
        std::string text = mutate(seeds[mutate.pick(seeds.size())]);
        InputScript script;
        std::string error;
        if (!script.parse(text, "fuzz.txt", error)) {
            EXPECT_EQ(error.rfind("fuzz.txt:", 0), 0u) << error;
            continue;
        }
        // Plays the first frames of what parsed, from where the last round left the yard.
        ++played;
        game.engine().feedInput = [&script](Engine& e) { script.apply(e); };
        game.frames(3);
        game.engine().feedInput = nullptr;
        ASSERT_TRUE(posesFinite(game.engine())) << "round " << round << ":\n" << text.substr(0, 400);
    }
    EXPECT_GT(played, 0);

    const std::vector<std::string> words = {"--headless", "--frames", "3", "--dt", "0.02", "--screenshot",
                                            "a.png@2", "--input", "x.txt", "--dump", "d.json", "--scene", "menu"};
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::string> args;
        for (size_t i = 0, n = mutate.pick(8); i < n; ++i) args.push_back(mutate(words[mutate.pick(words.size())]));
        std::string error;
        auto cl = parseCommandLine(args, error);
        if (!cl) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_TRUE(std::isfinite(cl->dt) && cl->dt > 0 && cl->dt <= 1);
        EXPECT_LE(cl->screenshotFrame, cl->frames);
    }
}

// A triangle as a glTF text with its buffer inline: 3 positions and 3 indices.
std::string triangleGltf() {
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "translation": [0, 1, 0]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "buffers": [{"byteLength": 42, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIA"}]})";
}

// Pictures, models and stored-settings files with damaged bytes: each one is read or refused,
// never a crash, and what is read stays within its limits.
TEST(Fuzz, DamagedPicturesModelsAndStoresAreReadOrRefused) {
    const int rounds = envInt("LIFTYARD_FUZZ_ROUNDS", 300);
    Mutator mutate(uint32_t(envInt("LIFTYARD_FUZZ_SEED", 15)) + 2);
    std::vector<std::string> pictures;
    for (auto& e : fs::recursive_directory_iterator(LIFTYARD_SOURCE_DATA))
        if (e.path().extension() == ".png") pictures.push_back(readText(e.path()));
    std::sort(pictures.begin(), pictures.end());
    ASSERT_FALSE(pictures.empty());
    int decoded = 0;
    for (int round = 0; round < rounds; ++round) {
        std::string error;
        auto sprite = SpriteLoader::decode(mutate(pictures[mutate.pick(pictures.size())]), error);
        if (!sprite) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++decoded;
        EXPECT_TRUE(imageSizeProblem(sprite->width, sprite->height).empty());
        EXPECT_EQ(sprite->rgba.size(), size_t(sprite->width) * size_t(sprite->height) * 4);
    }
    EXPECT_GT(decoded, 0) << "no mutant picture was readable: the mutator only destroys";

    fs::path data = fs::temp_directory_path() / ("liftyard-fuzz-models-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data / "models");
    HeadlessGame game(HeadlessOptions::withData(data.string()));
    std::vector<MeshData> parts;
    std::string error;
    std::ofstream(data / "models/seed.gltf") << triangleGltf();
    ASSERT_TRUE(loadGltf("models/seed.gltf", parts, error)) << error;
    for (int round = 0; round < rounds; ++round) {
        std::string file = "models/m" + std::to_string(round) + ".gltf";
        std::ofstream(data / file, std::ios::binary) << mutate(triangleGltf());
        parts.clear();
        error.clear();
        if (loadGltf(file, parts, error)) {
            for (auto& p : parts)
                for (uint32_t i : p.indices) ASSERT_LT(i, p.vertices.size()) << file;
        } else {
            EXPECT_NE(error.find(file), std::string::npos) << error;
        }
    }

    // A store written by the game, then damaged: it opens, or is set aside, or is left alone and
    // the game plays on in memory; never a crash.
    for (int round = 0; round < rounds / 10; ++round) {
        fs::path dir = data / ("store" + std::to_string(round));
        {
            SettingsStore s(dir.string(), [](const std::string&) {});
            for (int i = 0; i < 40; ++i) s.setString("key" + std::to_string(i), std::string(size_t(i * 7), 'v'));
        }
        std::string db = readText(dir / "settings.db");
        std::string bad = mutate(db);
        if (bad.size() >= db.size() / 2) std::ofstream(dir / "settings.db", std::ios::binary) << bad;
        std::vector<std::string> log;
        SettingsStore s(dir.string(), [&](const std::string& l) { log.push_back(l); });
        s.setInt("after", round);
        EXPECT_EQ(s.getInt("after", -1), round);
    }
    fs::remove_all(data);
}

} // namespace
} // namespace ly::test
