#pragma once
/// The level-selection package behind platform/LevelSelection.h: the level configuration, the
/// profile, the current level and the loading screen. Loading a level by name shows the scene
/// "Loading" and brings the level up over the next frames (read the file, build it, then swap),
/// moving the screen's progress bar as each step is done. In real time the level's files are
/// read, and what the modules make for it aside is made, on a worker behind the loading screen.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Module.h"
#include "engine/core/ScenePreparer.h"
#include "platform/LevelSelection.h"

namespace ly {

class Engine;
class LevelProfileStore;

class LevelModule : public Module {
public:
    /// The scene shown between levels.
    static constexpr const char* kLoadingScene = "Loading";

    LevelModule(Engine& engine, const std::string& storeDir);
    ~LevelModule() override;
    const char* name() const override { return "levels"; }

    /// Reads data/config/levels.json; problems are added to errors (the linter) and logged.
    bool readConfig(std::vector<std::string>* errors = nullptr);
    const std::vector<Levels::LevelInfo>& config() const { return config_; }
    std::vector<Levels::LevelInfo> levels() const;
    const Levels::LevelInfo* find(std::string_view name) const;
    std::string currentLevel() const;
    LevelProfileStore& profile() { return *profile_; }

    void load(std::string_view levelName);
    bool loading() const { return step_ != Step::Idle; }

    void sceneLoaded(Scene& scene) override;
    void pollEvents(Engine& engine) override;
    void dump(Scene& scene, nlohmann::ordered_json& out) override;

private:
    enum class Step { Idle, Requested, Read, Built, Shown };
    std::string readEntry(const nlohmann::json& j, Levels::LevelInfo& l) const;
    bool unlocked(const Levels::LevelInfo& l) const;
    void showProgress(float fraction);
    void fail(const std::string& why);
    bool readLevel(const std::string& file);

    Engine& engine_;
    std::unique_ptr<LevelProfileStore> profile_;
    std::vector<Levels::LevelInfo> config_;
    std::string lastLoaded_;
    // The load in progress.
    Step step_ = Step::Idle;
    std::string target_;
    nlohmann::json doc_;
    std::unique_ptr<Scene> built_;
    ScenePreparer preparer_; ///< real time only
};

} // namespace ly
