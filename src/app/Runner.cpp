/*
 * Turns a parsed command line into a game run or a check of the data, and reduces the outcome to
 * an exit code. A run creates the engine, adds the modules, loads the build list and then the
 * first scene, and hands over to one of two loops: the headless one steps by a given time, the
 * windowed one by measured time. Both end early when the engine is asked to quit. The lint pass
 * builds scenes and prefabs without playing a frame and gathers all findings in one list, which is
 * printed at the end and decides the result.
 */
#include "app/Runner.h"

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/FrameTimes.h"
#include "app/GameTypes.h"
#include "app/InputScript.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/FileReplace.h"
#include "engine/core/JsonText.h"
#include "engine/core/SceneLoader.h"
#include "engine/levels/LevelModule.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/ServiceConfig.h"
#include "engine/store/SettingsStore.h"
#include "missions/MissionTypes.h"
#include "platform/DebugView.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"

namespace ly {

namespace fs = std::filesystem;

// The first source that is set wins, and a requested or environment path is returned without
// checking that it exists. An environment variable that is set but empty counts as unset.
std::string resolveDataRoot(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* env = std::getenv("LIFTYARD_DATA"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the executable give the install prefix: /opt/bin/liftyard looks in
        // /opt/share/liftyard/data. The folder counts only if it holds scenes.json; otherwise the
        // source data is used.
        fs::path installed = exe.parent_path().parent_path() / "share" / "liftyard" / "data";
        if (fs::exists(installed / "scenes.json")) return installed.string();
    }
    return LIFTYARD_SOURCE_DATA;
}

namespace {

// On failure out keeps its old content.
bool readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false; // a folder would read as an empty script
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Every frame gets the same cl.dt, so simulated time does not depend on the machine's speed. The
// result is 2 for an unusable script, 1 for a screenshot or dump that was not written, else 0.
int headlessRun(Engine& engine, const CommandLine& cl) {
    InputScript script;
    if (!cl.inputFile.empty()) {
        std::string text, err;
        if (!readFile(cl.inputFile, text)) {
            std::fprintf(stderr, "%s: cannot read the input script (not a readable file)\n",
                         cl.inputFile.c_str());
            return 2;
        }
        if (!script.parse(text, cl.inputFile, err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 2;
        }
        // The callback refers to the local script, so the engine must not play another frame once
        // this function has returned.
        engine.feedInput = [&script](Engine& e) { script.apply(e); };
    }
    // Without a positive screenshot frame the last frame is taken: 600 frames and a screenshot
    // frame of 0 give frame 600.
    int shotFrame = cl.screenshotFrame > 0 ? cl.screenshotFrame : cl.frames;
    int status = 0;
    FrameTimes times;
    bool shotDue = !cl.screenshotFile.empty();
    for (int f = 1; f <= cl.frames && !engine.quitRequested(); ++f) {
        auto start = std::chrono::steady_clock::now();
        engine.frame(cl.dt);
        // Only the engine's frame is timed; taking the screenshot falls outside the measurement.
        times.add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (shotDue && f == shotFrame) {
            shotDue = false;
            bool shot = false;
            // Modules are asked in turn until one reports success. With no scene loaded none is
            // asked, and the shot counts as failed.
            engine.forEachModule([&](Module& m) {
                if (!shot && engine.scene()) shot = m.screenshot(*engine.scene(), cl.screenshotFile);
            });
            if (shot) engine.log("Screenshot " + cl.screenshotFile);
            else {
                std::string why = "Screenshot failed: could not write " + cl.screenshotFile;
                engine.log(why);
                std::fprintf(stderr, "%s\n", why.c_str());
                status = 1;
            }
        }
    }
    // Still due here means that the loop never reached the frame, through an early quit or a
    // number past the end, such as frame 50 of a 30-frame run.
    if (shotDue) {
        std::fprintf(stderr, "Screenshot failed: the run ended before frame %d; %s not written\n",
                     shotFrame, cl.screenshotFile.c_str());
        status = 1;
    }
    if (cl.benchFrames > 0) std::printf("%s\n", times.summary().c_str());
    // Written after the loop, so it shows the state the run ended in, and also after a failed
    // screenshot, whose status is only returned below.
    if (!cl.dumpFile.empty()) {
        std::string why;
        if (!replaceFile(cl.dumpFile, dumpJson(engine.dump(), 2) + "\n", &why)) {
            std::fprintf(stderr, "%s: cannot write the dump: %s\n", cl.dumpFile.c_str(), why.c_str());
            return 1;
        }
    }
    return status;
}

// A negative benchFrames plays until the engine quits, zero plays no frame, and a positive count
// stops after that many.
int windowedRun(Engine& engine, int benchFrames) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    FrameTimes times;
    for (int f = 0; !engine.quitRequested() && (benchFrames < 0 || f < benchFrames); ++f) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // At f = 0 the interval only spans the few steps since the clock was read before the loop,
        // not a frame, so 100 frames give 99 times.
        if (f > 0) times.add(dt);
        engine.frame(dt);
    }
    if (benchFrames > 0) std::printf("%s\n", times.summary().c_str());
    return 0;
}

// The scenes the game's flow loads by name, and the level configuration's entries, must exist.
void lintFlow(Engine& engine, const std::string& dataRoot, std::vector<std::string>& problems) {
    for (auto& name : missionSceneNames())
        if (!fs::exists(fs::path(dataRoot) / "scenes" / (name + ".json")))
            problems.push_back("data/scenes/" + name + ".json: the game loads the scene \"" + name +
                               "\" by name, but there is no such file");
    // This module is local and is not added to the engine; it serves only to read the level
    // configuration and report what is wrong with it.
    LevelModule levels(engine, "");
    levels.readConfig(&problems);
}

// A button that changes scene must name a scene there is a file for.
void lintSceneButtons(Scene& scene, const std::string& file, const std::string& dataRoot,
                      std::vector<std::string>& problems) {
    scene.forEachNode([&](Node& n) {
        auto* b = n.getComponent<Button>();
        if (!b) return;
        // Each handler is paired with its own argument, so a button with two handlers that load
        // absent scenes yields two problems. Handlers that call something else are passed over.
        for (auto [call, arg] : {std::pair{&b->onPress, &b->onPressArg}, {&b->onRelease, &b->onReleaseArg},
                                 {&b->onClick, &b->onClickArg}})
            if (*call == "SceneSwitch.load" && !fs::exists(fs::path(dataRoot) / "scenes" / (*arg + ".json")))
                problems.push_back(file + ": " + n.path() + " [Button]: loads the scene \"" + *arg +
                                   "\", but there is no file data/scenes/" + *arg + ".json");
    });
}

// What a player or a bug report needs first: which game, which data, which store.
void logStart(Engine& engine, const EngineOptions& o) {
    engine.log(std::string("Liftyard ") + LIFTYARD_VERSION);
    engine.log("Data: " + o.dataDir);
    engine.log("Settings: " + engine.settings().path());
}

// The build list and the scene files there are, for a scene name that is not one of them.
std::string knownScenes(Engine& engine) {
    std::string list;
    for (auto& n : engine.buildList()) list += (list.empty() ? "" : ", ") + n;
    return list;
}

} // namespace

int runGame(const CommandLine& cl) {
    // Scene data names behaviours by type, so the types must be registered before a scene is
    // built.
    registerAllTypes();
    DebugView::setEnabled(cl.debugView);
    EngineOptions o;
    o.dataDir = resolveDataRoot(cl.dataRoot);
    o.storeDir = cl.storeDir;
    o.headless = cl.headless;
    Engine engine(o);
    std::unique_ptr<Module> renderer;
    if (!cl.headless) {
        // The window opens first, so a machine without a display says so instead of running blind.
        auto window = std::make_unique<RenderModule>(true);
        std::string why;
        if (!window->start(engine, why)) {
            std::fprintf(stderr, "liftyard: cannot open the game window: %s; "
                                 "use --headless to run without a display\n", why.c_str());
            return 1;
        }
        logStart(engine, o);
        engine.log("GL: " + window->glInfo());
        renderer = std::move(window);
    } else {
        logStart(engine, o);
        engine.log("Audio: none (headless run)");
    }
    // A headless run gets a render module only when it has a screenshot to write.
    if (cl.headless && !cl.screenshotFile.empty()) {
        renderer = makeRenderModule(false);
    }
    ModuleChoice modules;
    modules.windowed = !cl.headless;
    addStandardModules(engine, modules);
    // In both modes the renderer joins after the standard modules, and before the first scene is
    // loaded.
    if (renderer) engine.addModule(std::move(renderer));
    std::vector<std::string> errors;
    if (!engine.loadBuildList(&errors)) {
        for (auto& e : errors) std::fprintf(stdout, "%s\n", e.c_str());
        return 2;
    }
    // A scene named on the command line takes precedence over the first entry of the build list.
    std::string first = cl.scene.empty() ? (engine.buildList().empty() ? "" : engine.buildList()[0])
                                          : cl.scene;
    if (!engine.loadScene(first, &errors)) {
        for (auto& e : errors) std::fprintf(stdout, "%s\n", e.c_str());
        // The hint appears only when the scene's file is absent; a file that exists but fails to
        // load prints just its own errors.
        if (!fs::exists(fs::path(o.dataDir) / "scenes" / (first + ".json")))
            std::fprintf(stdout, "liftyard: no scene \"%s\"; the build list has: %s\n", first.c_str(),
                         knownScenes(engine).c_str());
        return 2;
    }
    return cl.headless ? headlessRun(engine, cl) : windowedRun(engine, cl.benchFrames);
}

int runLint(const std::string& dataRoot, std::vector<std::string>* out) {
    registerAllTypes();
    EngineOptions o;
    o.dataDir = dataRoot;
    // The store is a temporary folder, so that linting works apart from the player's own settings.
    o.storeDir = (fs::temp_directory_path() / "liftyard-lint").string();
    o.logFile = "-";
    o.echoLog = false;
    Engine engine(o);
    std::vector<std::string> problems;
    // The return value is not needed: failures land in problems, and the checks go on with
    // whatever the list holds.
    engine.loadBuildList(&problems);
    std::vector<std::string> scenes = engine.buildList();
    // Scenes not (yet) in the build list are checked too.
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception. The search below keeps a scene that is already listed from being checked twice.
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
        if (auto built = engine.buildScene(doc, name, problems, "data/" + file)) // checked, then dropped
            lintSceneButtons(*built, "data/" + file, dataRoot, problems);
        // Read from the raw document, so render settings are checked even when the scene could not
        // be built. Each contains call comes before the indexing because indexing a non-const JSON
        // object inserts a missing key.
        if (doc.is_object() && doc.contains("settings") && doc["settings"].is_object() &&
            doc["settings"].contains("render")) {
            std::vector<std::string> render;
            RenderSettings::fromJson(doc["settings"]["render"], &render);
            for (auto& r : render) problems.push_back("data/" + file + ": " + r);
        }
    }
    std::vector<fs::path> prefabs;
    for (auto it = fs::recursive_directory_iterator(fs::path(dataRoot) / "prefabs", ec);
         it != fs::recursive_directory_iterator(); ++it)
        if (it->path().extension() == ".json") prefabs.push_back(it->path());
    // Directory order is unspecified; sorting keeps the order of prefab problems the same from run
    // to run.
    std::sort(prefabs.begin(), prefabs.end());
    for (auto& p : prefabs) {
        // Each prefab gets its own scene, so nodes of one cannot satisfy references in another.
        // References are resolved only if building left no errors, which avoids follow-on
        // messages.
        Scene scratch(engine, "lint", -1);
        SceneLoader loader;
        loader.standalonePrefab = true;
        auto rel = fs::relative(p, dataRoot).string();
        auto tree = loader.buildPrefab(rel);
        scratch.adopt(std::move(tree));
        if (loader.errors.empty()) loader.resolve(scratch);
        problems.insert(problems.end(), loader.errors.begin(), loader.errors.end());
    }
    // Here the config files are only tested for being readable JSON; the calls after the loop look
    // at what the service and level settings contain.
    for (auto it = fs::recursive_directory_iterator(fs::path(dataRoot) / "config", ec);
         it != fs::recursive_directory_iterator(); ++it)
        if (it->path().extension() == ".json") {
            nlohmann::json doc;
            std::string err, rel = fs::relative(it->path(), dataRoot).string();
            if (!SceneLoader::readJson(rel, doc, err)) problems.push_back("data/" + rel + ": " + err);
        }
    checkServiceConfig(problems);
    lintFlow(engine, dataRoot, problems);
    for (auto& p : problems) std::printf("%s\n", p.c_str());
    if (out) *out = problems;
    return problems.empty() ? 0 : 2;
}

} // namespace ly
