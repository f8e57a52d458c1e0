#include "app/Runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameTypes.h"
#include "app/InputScript.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "platform/DebugView.h"

namespace ly {

namespace fs = std::filesystem;

std::string resolveDataRoot(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* env = std::getenv("LIFTYARD_DATA"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = exe.parent_path().parent_path() / "share" / "liftyard" / "data";
        if (fs::exists(installed / "scenes.json")) return installed.string();
    }
    return LIFTYARD_SOURCE_DATA;
}

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

int headlessRun(Engine& engine, const CommandLine& cl) {
    InputScript script;
    if (!cl.inputFile.empty()) {
        std::string text, err;
        if (!readFile(cl.inputFile, text)) {
            std::fprintf(stderr, "%s: cannot read the input script\n", cl.inputFile.c_str());
            return 2;
        }
        if (!script.parse(text, cl.inputFile, err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 2;
        }
        engine.feedInput = [&script](Engine& e) { script.apply(e); };
    }
    int shotFrame = cl.screenshotFrame > 0 ? cl.screenshotFrame : cl.frames;
    int status = 0;
    for (int f = 1; f <= cl.frames && !engine.quitRequested(); ++f) {
        engine.frame(cl.dt);
        if (!cl.screenshotFile.empty() && f == shotFrame) {
            bool shot = false;
            engine.forEachModule([&](Module& m) {
                if (!shot && engine.scene()) shot = m.screenshot(*engine.scene(), cl.screenshotFile);
            });
            if (shot) engine.log("Screenshot " + cl.screenshotFile);
            else {
                engine.log("Screenshot failed: no renderer could write " + cl.screenshotFile);
                status = 1;
            }
        }
    }
    if (!cl.dumpFile.empty()) {
        std::ofstream out(cl.dumpFile, std::ios::binary);
        out << engine.dump().dump(2) << "\n";
        if (!out) {
            std::fprintf(stderr, "%s: cannot write the dump\n", cl.dumpFile.c_str());
            return 1;
        }
    }
    return status;
}

int windowedRun(Engine& engine) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!engine.quitRequested()) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.frame(dt);
    }
    return 0;
}

} // namespace

int runGame(const CommandLine& cl) {
    registerAllTypes();
    DebugView::setEnabled(cl.debugView);
    EngineOptions o;
    o.dataDir = resolveDataRoot(cl.dataRoot);
    o.storeDir = cl.storeDir;
    o.headless = cl.headless;
    Engine engine(o);
    ModuleChoice modules;
    modules.windowed = !cl.headless;
    addStandardModules(engine, modules);
    if (!cl.headless || !cl.screenshotFile.empty()) {
        auto renderer = makeRenderModule(!cl.headless);
        if (!renderer && !cl.headless) {
            std::fprintf(stderr, "liftyard: no renderer is available\n");
            return 1;
        }
        engine.addModule(std::move(renderer));
    }
    std::vector<std::string> errors;
    if (!engine.loadBuildList(&errors)) {
        for (auto& e : errors) std::fprintf(stdout, "%s\n", e.c_str());
        return 2;
    }
    std::string first = cl.scene.empty() ? (engine.buildList().empty() ? "" : engine.buildList()[0])
                                          : cl.scene;
    if (!engine.loadScene(first, &errors)) {
        for (auto& e : errors) std::fprintf(stdout, "%s\n", e.c_str());
        return 2;
    }
    return cl.headless ? headlessRun(engine, cl) : windowedRun(engine);
}

int runLint(const std::string& dataRoot, std::vector<std::string>* out) {
    registerAllTypes();
    EngineOptions o;
    o.dataDir = dataRoot;
    o.storeDir = (fs::temp_directory_path() / "liftyard-lint").string();
    o.logFile = "-";
    o.echoLog = false;
    Engine engine(o);
    std::vector<std::string> problems;
    engine.loadBuildList(&problems);
    std::vector<std::string> scenes = engine.buildList();
    // Scenes not (yet) in the build list are checked too.
    std::error_code ec;
    for (auto& f : fs::directory_iterator(fs::path(dataRoot) / "scenes", ec))
        if (f.path().extension() == ".json") {
            std::string n = f.path().stem().string();
            if (std::find(scenes.begin(), scenes.end(), n) == scenes.end()) scenes.push_back(n);
        }
    for (auto& name : scenes) {
        nlohmann::json doc;
        std::string err, file = "scenes/" + name + ".json";
        if (!SceneLoader::readJson(file, doc, err)) {
            problems.push_back("data/" + file + ": " + err);
            continue;
        }
        engine.buildScene(doc, name, problems, "data/" + file); // checked, then dropped
    }
    std::vector<fs::path> prefabs;
    for (auto it = fs::recursive_directory_iterator(fs::path(dataRoot) / "prefabs", ec);
         it != fs::recursive_directory_iterator(); ++it)
        if (it->path().extension() == ".json") prefabs.push_back(it->path());
    std::sort(prefabs.begin(), prefabs.end());
    for (auto& p : prefabs) {
        Scene scratch(engine, "lint", -1);
        SceneLoader loader;
        loader.standalonePrefab = true;
        auto rel = fs::relative(p, dataRoot).string();
        auto tree = loader.buildPrefab(rel);
        scratch.adopt(std::move(tree));
        if (loader.errors.empty()) loader.resolve(scratch);
        problems.insert(problems.end(), loader.errors.begin(), loader.errors.end());
    }
    for (auto it = fs::recursive_directory_iterator(fs::path(dataRoot) / "config", ec);
         it != fs::recursive_directory_iterator(); ++it)
        if (it->path().extension() == ".json") {
            nlohmann::json doc;
            std::string err, rel = fs::relative(it->path(), dataRoot).string();
            if (!SceneLoader::readJson(rel, doc, err)) problems.push_back("data/" + rel + ": " + err);
        }
    for (auto& p : problems) std::printf("%s\n", p.c_str());
    if (out) *out = problems;
    return problems.empty() ? 0 : 2;
}

} // namespace ly
