#pragma once
/// The runtime: modules, the active scene, the frame loop and the services behind platform/.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/InputState.h"
#include "engine/core/Module.h"
#include "engine/core/Scene.h"
#include "engine/core/ServiceRegistry.h"
#include "engine/core/ScenePreparer.h"

namespace ly {

class SettingsStore;

struct EngineOptions {
    std::string dataDir;     ///< game-data root (scenes, prefabs, audio, config)
    std::string storeDir;    ///< where the stored settings live; empty: $XDG_DATA_HOME/liftyard
    std::string logFile;     ///< empty: $XDG_STATE_HOME/liftyard/liftyard.log; "-": none
    bool echoLog = true;     ///< log lines also go to stderr
    bool headless = true;
};

/// The time state behind ly::Time.
struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
    float realFrameTime = 0; ///< the frame's time as measured, before the frame loop's cap
    double time = 0, unscaledTime = 0, accumulator = 0;
    long frameCount = 0;
    bool inPhysicsStep = false;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine(); ///< a clean exit: the stored settings are committed
    /// The engine that platform/ calls reach (the newest one alive).
    static Engine* current();

    const EngineOptions& options() const { return options_; }
    void addModule(std::unique_ptr<Module> m);
    template <class M> M* module() const {
        for (auto& m : modules_)
            if (auto* p = dynamic_cast<M*>(m.get())) return p;
        return nullptr;
    }
    /// Calls f on every module, in frame order (the renderer's overlay pass).
    template <class F> void forEachModule(F&& f) const {
        for (auto& m : modules_) f(*m);
    }

    // Scenes.
    /// Reads data/scenes.json; errors are logged and returned.
    bool loadBuildList(std::vector<std::string>* errors = nullptr);
    const std::vector<std::string>& buildList() const { return buildList_; }
    /// Loads a scene at once, replacing the active one. On errors the active scene stays.
    bool loadScene(const std::string& name, std::vector<std::string>* errors = nullptr);
    /// Loads a scene from JSON text or an already parsed document (tests, fixtures).
    bool loadSceneJson(const nlohmann::json& doc, const std::string& name,
                       std::vector<std::string>* errors = nullptr,
                       const std::string& fileLabel = "<memory>");
    /// Builds a scene from a parsed document without bringing it to life (no hooks run);
    /// nullptr with the problems added to errors when the file is broken. The linter uses it.
    std::unique_ptr<Scene> buildScene(const nlohmann::json& doc, const std::string& name,
                                      std::vector<std::string>& errors,
                                      const std::string& fileLabel);
    /// Makes a scene built with buildScene the active one at once (the loading screen's swap).
    void adoptScene(std::unique_ptr<Scene> next) { replaceScene(std::move(next)); }
    Scene* scene() const { return scene_.get(); }
    /// The scene change takes effect at the end of this frame (headless), or in real time at
    /// the end of the first frame after its files were read aside and what the modules made
    /// for it there was handed over (a piece a frame).
    void requestLoad(const std::string& name);
    /// Starts preparer on a scene's files and the modules' work for it (see ScenePrep), on a
    /// worker while frames go on; the level module's loading screen reads its level so.
    void prepareAside(ScenePreparer& preparer, const std::string& name);
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // The frame (design order) and headless runs.
    void frame(float realFrameTime);
    void runFrames(int n, float dt);
    /// Called at the start of each frame's input phase (scripted players, window events).
    std::function<void(Engine&)> feedInput;

    // Services.
    InputState& input() { return input_; }
    TimeState& time() { return time_; }
    SettingsStore& settings() { return *settings_; }
    void log(std::string_view line);
    const std::vector<std::string>& logLines() const { return logLines_; }
    int qualityLevel() const { return quality_; }
    void setQualityLevel(int q);
    const std::vector<std::string>& qualityNames() const { return qualityNames_; }
    /// The outside-service providers (adverts, analytics, rating prompt, address opener).
    ServiceRegistry& services() { return services_; }
    /// Addresses handed to the system's opener (headless runs only record them).
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    void openURL(std::string_view url);

    /// The state of the run as JSON, stable in order.
    nlohmann::ordered_json dump();

private:
    void doPendingSceneChange();
    void physicsPhase();
    void replaceScene(std::unique_ptr<Scene> next);
    bool loadParsed(const std::string& name, bool read, const nlohmann::json& doc,
                    const std::string& readError, std::vector<std::string>* errors);

    EngineOptions options_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::string> buildList_;
    std::string pendingLoad_;
    ScenePreparer preparer_;
    bool quit_ = false;
    InputState input_;
    TimeState time_;
    std::unique_ptr<SettingsStore> settings_;
    std::vector<std::string> logLines_;
    FILE* logFile_ = nullptr;
    std::string logPath_;
    long logBytes_ = 0; ///< size of the log file, for rotation
    void openLogFile();
    int quality_ = 2;
    std::vector<std::string> qualityNames_{"Fastest", "Fast", "Good", "Beautiful"};
    std::vector<std::string> openedURLs_;
    ServiceRegistry services_;
    double lastFlush_ = 0; ///< unscaled time of the last automatic settings flush
    Engine* previous_ = nullptr;
};

} // namespace ly
