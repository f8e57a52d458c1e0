/*
 * Drives a run: sets up the log and the settings, loads scenes and steps the modules and the
 * active scene frame by frame. frame() sets the clock first, then goes through input, physics
 * steps, scene hooks, destructions, a requested scene change, rendering and audio. Loads that go
 * live meet in replaceScene(), which takes the old scene down before the new one wakes.
 * requestLoad() merely notes a name; doPendingSceneChange() acts on it late in a frame, after the
 * scene's hooks have run.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneLoader.h"
#include "engine/store/SettingsStore.h"

namespace ly {

namespace fs = std::filesystem;

namespace {
Engine* gCurrent = nullptr;

// The player's home: $HOME, else the account's home folder; empty when there is neither.
std::string homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir == '/') return pw->pw_dir;
    return {};
}

// $VAR/liftyard, else ~/FALLBACK/liftyard; empty (never the current folder) with no home at all.
std::string xdgDir(const char* var, const char* fallbackUnderHome) {
    // Only an absolute value counts; a relative one falls through to the home folder. With home
    // /home/p and the fallback .local/state the result is /home/p/.local/state/liftyard.
    if (const char* v = std::getenv(var); v && *v == '/') return std::string(v) + "/liftyard";
    std::string home = homeDir();
    return home.empty() ? std::string() : home + "/" + fallbackUnderHome + "/liftyard";
}

// The name becomes part of "scenes/NAME.json", so a slash or ".." anywhere in it is refused, even
// in "a..b".
bool simpleName(const std::string& n) {
    return !n.empty() && n.find('/') == std::string::npos && n.find("..") == std::string::npos;
}
} // namespace

Engine* Engine::current() { return gCurrent; }

// The log file keeps the latest lines: past its size limit it becomes "NAME.1" (replacing the
// older one) and a fresh file is started.
constexpr long kMaxLogBytes = 1 << 20;

// Serves both the first opening and the rotation from log(), hence the closing of a handle that
// may be open. A file that does not exist yet sets ec, and nothing is renamed.
void Engine::openLogFile() {
    if (logFile_) std::fclose(logFile_);
    std::error_code ec;
    auto size = fs::file_size(logPath_, ec);
    if (!ec && size >= uintmax_t(kMaxLogBytes)) fs::rename(logPath_, logPath_ + ".1", ec);
    logFile_ = std::fopen(logPath_.c_str(), "a");
    logBytes_ = logFile_ ? std::ftell(logFile_) : 0;
}

Engine::Engine(EngineOptions o) : options_(std::move(o)) {
    // Engines nest like a stack: the newest is current and the destructor puts the previous one
    // back, so they have to be destroyed in reverse order of creation.
    previous_ = gCurrent;
    gCurrent = this;
    if (options_.logFile != "-") {
        std::string file = options_.logFile;
        if (file.empty()) {
            std::string dir = xdgDir("XDG_STATE_HOME", ".local/state");
            std::error_code ec;
            if (!dir.empty()) fs::create_directories(dir, ec);
            if (!dir.empty()) file = dir + "/liftyard.log";
        }
        if (!file.empty()) {
            logPath_ = file;
            openLogFile();
        }
        if (!logFile_)
            std::fprintf(stderr, "liftyard: the log file %s cannot be written (%s); logging to stderr only\n",
                         file.empty() ? "(no home folder, no XDG_STATE_HOME)" : file.c_str(),
                         file.empty() ? "nowhere to put it" : std::strerror(errno));
    }
    std::string store = options_.storeDir.empty() ? xdgDir("XDG_DATA_HOME", ".local/share")
                                                  : options_.storeDir;
    if (store.empty())
        std::fprintf(stderr, "liftyard: no home folder and no XDG_DATA_HOME: settings are kept for "
                             "this run only\n");
    // Made after the log file is opened, because the store reports through log().
    settings_ = std::make_unique<SettingsStore>(store, [this](const std::string& l) { log(l); });
}

Engine::~Engine() {
    ScenePreparer::Prepared unused;
    preparer_.take(pendingLoad_, unused); // no worker outlives the engine it reads for
    if (scene_) {
        // Modules are told while the scene is still whole, and the scene goes before the modules
        // do.
        for (auto& m : modules_) m->sceneUnloading(*scene_);
        scene_.reset();
    }
    // The store logs through this engine, so it has to go before the log file is closed. gCurrent
    // stays set until the end for teardown code that asks for the current engine.
    settings_.reset(); // commits
    services_ = ServiceRegistry();
    modules_.clear();
    if (logFile_) std::fclose(logFile_);
    gCurrent = previous_;
}

void Engine::addModule(std::unique_ptr<Module> m) {
    if (m) modules_.push_back(std::move(m));
}

void Engine::log(std::string_view line) {
    logLines_.emplace_back(line);
    if (options_.echoLog) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    if (logFile_) {
        std::fprintf(logFile_, "%.*s\n", int(line.size()), line.data());
        // Flushed line by line, so what was logged before a crash has already left the process.
        std::fflush(logFile_);
        // The extra byte is the newline. Counting here spares asking the file system for the size
        // at each line.
        logBytes_ += long(line.size()) + 1;
        if (logBytes_ >= kMaxLogBytes) openLogFile();
    }
}

void Engine::setQualityLevel(int q) {
    // Keeps quality_ a valid index into the names, which dump() relies on: with four names, 7
    // becomes 3 and -1 becomes 0.
    quality_ = std::clamp(q, 0, int(qualityNames_.size()) - 1);
}

void Engine::openURL(std::string_view url) { openedURLs_.emplace_back(url); }

// --- Scenes ----------------------------------------------------------------------------------

bool Engine::loadBuildList(std::vector<std::string>* errors) {
    nlohmann::json doc;
    std::string err;
    std::vector<std::string> problems;
    if (!SceneLoader::readJson("scenes.json", doc, err)) {
        problems.push_back("data/scenes.json: " + err);
    } else if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        problems.push_back("data/scenes.json: expected {\"scenes\": [names]}");
    } else {
        // The old list is dropped only once the document has the right shape. After that a bad
        // entry is reported and skipped while the good ones are kept, so a false result can still
        // leave a filled list.
        buildList_.clear();
        for (auto& s : doc["scenes"]) {
            if (s.is_string() && simpleName(s.get<std::string>())) buildList_.push_back(s);
            else problems.push_back("data/scenes.json: not a scene name: " + describeJson(s));
        }
    }
    for (auto& p : problems) log(p);
    if (errors) errors->insert(errors->end(), problems.begin(), problems.end());
    return problems.empty();
}

bool Engine::loadScene(const std::string& name, std::vector<std::string>* errors) {
    nlohmann::json doc;
    std::string err;
    // The name is checked before it is put into a path. A false result here covers both a bad name
    // and a failed read; loadParsed() tells them apart.
    bool read = simpleName(name) && SceneLoader::readJson("scenes/" + name + ".json", doc, err);
    return loadParsed(name, read, doc, err, errors);
}

// The common end of a direct load and of one read aside: it turns a bad name, a failed read or a
// broken document into logged problems.
bool Engine::loadParsed(const std::string& name, bool read, const nlohmann::json& doc,
                        const std::string& readError, std::vector<std::string>* errors) {
    std::vector<std::string> problems;
    std::string file = "scenes/" + name + ".json";
    bool ok = false;
    if (!simpleName(name)) problems.push_back("not a scene name: \"" + name + "\"");
    else if (!read) problems.push_back("data/" + file + ": " + readError);
    else ok = loadSceneJson(doc, name, &problems, "data/" + file);
    if (!ok)
        for (auto& p : problems) log(p);
    if (errors) errors->insert(errors->end(), problems.begin(), problems.end());
    return ok;
}

void Engine::requestLoad(const std::string& name) {
    // One name is held at a time, so a later request before the change replaces the earlier one.
    pendingLoad_ = name;
    // In real time the files are read aside; a headless run reads them at the change, which is
    // quicker when nothing else would run meanwhile.
    if (!options_.headless && simpleName(name)) prepareAside(preparer_, name);
}

void Engine::prepareAside(ScenePreparer& preparer, const std::string& name) {
    std::vector<std::unique_ptr<ScenePrep>> preps;
    // A module with nothing to prepare returns null and is left out.
    for (auto& m : modules_)
        if (auto p = m->prepareScene(*this)) preps.push_back(std::move(p));
    preparer.start(name, options_.dataDir, SceneLoader::knownPrefabs(), std::move(preps));
}

std::unique_ptr<Scene> Engine::buildScene(const nlohmann::json& doc, const std::string& name,
                                          std::vector<std::string>& errors,
                                          const std::string& fileLabel) {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    // The index is the position in the build list, or -1 for a scene that is not in it, such as a
    // test document.
    int index = it == buildList_.end() ? -1 : int(it - buildList_.begin());
    auto next = std::make_unique<Scene>(*this, name, index);
    SceneLoader loader;
    std::vector<std::unique_ptr<Node>> roots;
    loader.buildScene(doc, fileLabel, roots, next->settings);
    for (auto& r : roots) next->adopt(std::move(r));
    // Has to follow the adoption loop, since resolve() works on the scene with its roots in place.
    loader.resolve(*next);
    if (loader.errors.empty()) return next;
    errors.insert(errors.end(), loader.errors.begin(), loader.errors.end());
    return nullptr;
}

bool Engine::loadSceneJson(const nlohmann::json& doc, const std::string& name,
                           std::vector<std::string>* errors, const std::string& fileLabel) {
    std::vector<std::string> problems;
    // Built in full before the active scene is touched, so a failure has nothing to undo.
    auto next = buildScene(doc, name, problems, fileLabel);
    if (errors) errors->insert(errors->end(), problems.begin(), problems.end());
    if (!next) return false;
    replaceScene(std::move(next));
    return true;
}

// Expects a non-null scene.
void Engine::replaceScene(std::unique_ptr<Scene> next) {
    if (scene_) {
        for (auto& m : modules_) m->sceneUnloading(*scene_);
        scene_->destroyAll();
        scene_.reset();
    }
    settings_->flush(); // a scene change is a safe point to make progress durable
    scene_ = std::move(next);
    // Scene time and leftover physics time start afresh; unscaled time, the frame count and the
    // time scale carry on.
    time_.time = 0;
    time_.accumulator = 0;
    time_.fixedDeltaTime = 0.02f;
    // A scene may set its own step: 0.01 doubles the steps per second. Zero, a negative value or a
    // non-number leaves 0.02.
    if (auto p = scene_->settings.find("physics"); p != scene_->settings.end() && p->is_object())
        if (auto h = p->find("fixedStep"); h != p->end() && h->is_number() && h->get<float>() > 0)
            time_.fixedDeltaTime = h->get<float>();
    // Modules get the scene before its nodes wake, and hear sceneLoaded() once the roots have been
    // awakened.
    for (auto& m : modules_) m->sceneCreated(*scene_);
    for (size_t i = 0; i < scene_->rootCount(); ++i) scene_->awaken(scene_->root(i));
    for (auto& m : modules_) m->sceneLoaded(*scene_);
}

void Engine::doPendingSceneChange() {
    if (pendingLoad_.empty()) return;
    // In real time the current scene plays on until the new one's files are read and what the
    // modules made for it aside is handed over, a piece a frame; a headless run always changes
    // in the frame it asked in.
    if (!preparer_.ready(pendingLoad_) || preparer_.handOverOne(pendingLoad_)) return;
    // The name is taken out before loading, because waking the new scene may call requestLoad()
    // again; that request then stays pending for a later frame.
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    ScenePreparer::Prepared ready;
    // Nothing was prepared, as in a headless run, so the files are read here.
    if (!preparer_.take(name, ready)) {
        loadScene(name); // a broken scene is logged and the current one stays
        return;
    }
    loadParsed(name, ready.read, ready.doc, ready.error, nullptr);
}

// --- The frame -------------------------------------------------------------------------------

void Engine::physicsPhase() {
    // Taken once per frame, so a changed fixed step counts from the next frame.
    const float h = time_.fixedDeltaTime;
    time_.accumulator += time_.deltaTime;
    float frameDt = time_.deltaTime;
    // Time that does not fill a step is carried over: with a 0.02 step, a 0.05 frame runs two
    // steps and leaves 0.01. The small tolerance keeps rounding from costing a frame of exactly
    // one step its step. A hook that sets the time scale to 0 ends the loop.
    while (time_.timeScale > 0 && time_.accumulator >= h - 1e-7) {
        time_.accumulator -= h;
        time_.inPhysicsStep = true;
        // Hooks that read deltaTime during a step see the step's length; the frame's own value is
        // put back afterwards.
        time_.deltaTime = h;
        scene_->runPhysicsStepHooks();
        for (auto& m : modules_) m->physicsStep(*scene_, h);
        time_.inPhysicsStep = false;
        time_.deltaTime = frameDt;
    }
}

void Engine::frame(float realFrameTime) {
    time_.realFrameTime = std::max(realFrameTime, 0.0f);
    // The cap bounds the catching up after a stall: a 2 s hitch counts as 0.1 s, about five
    // physics steps of 0.02 at normal speed instead of a hundred.
    time_.unscaledDeltaTime = std::min(std::max(realFrameTime, 0.0f), 0.1f);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
    ++time_.frameCount;

    // 1. Input.
    for (auto& m : modules_) m->pollEvents(*this);
    if (feedInput) feedInput(*this);
    input_.beginFrame(time_.unscaledDeltaTime);
    // Without a scene only the clock and input run. A name from requestLoad() waits too, so the
    // first scene has to come from a direct load or adoptScene().
    if (!scene_) return;
    for (auto& m : modules_) m->input(*scene_);
    // 2. Physics steps.
    physicsPhase();
    // 3-6. Behaviours and sequences.
    scene_->runFirstFrameHooks();
    scene_->runFrameHooks();
    scene_->resumeSequences();
    scene_->runAfterFrameHooks();
    // 7. Destructions, then a requested scene change.
    scene_->flushDestroyed();
    // scene_ may be a different scene after this; it is then drawn in this same frame, before its
    // frame hooks have run.
    doPendingSceneChange();
    // 8. Render and audio.
    for (auto& m : modules_) m->render(*scene_);
    for (auto& m : modules_) m->audio(*scene_);
    // A crash or a killed process loses at most a few seconds of what the player changed.
    constexpr double kFlushEvery = 5; // seconds of real time
    // Measured in unscaled time, so a game paused with time scale 0 still gets its settings
    // written.
    if (settings_->dirty() && time_.unscaledTime - lastFlush_ >= kFlushEvery) {
        settings_->flush();
        lastFlush_ = time_.unscaledTime;
    }
}

void Engine::runFrames(int n, float dt) {
    // A quit requested during a frame lets that frame finish.
    for (int i = 0; i < n && !quit_; ++i) frame(dt);
}

} // namespace ly
