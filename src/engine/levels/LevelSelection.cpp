// The level-selection package's platform/ calls, answered by the current engine's level module.
#include "platform/LevelSelection.h"

#include "engine/core/Engine.h"
#include "engine/levels/LevelModule.h"
#include "engine/store/LevelProfileStore.h"
#include "engine/store/SettingsStore.h"

#include <filesystem>

namespace ly::Levels {

namespace {
// Null without an engine or without a level module, so each caller has to test the result. Only a
// missing module can be logged, as the log belongs to the engine.
LevelModule* M() {
    Engine* e = Engine::current();
    LevelModule* m = e ? e->module<LevelModule>() : nullptr;
    if (!m && e) e->log("Level selection is not available in this run");
    return m;
}
} // namespace

std::vector<LevelInfo> levels() {
    auto* m = M();
    return m ? m->levels() : std::vector<LevelInfo>{};
}

std::string currentLevel() {
    auto* m = M();
    return m ? m->currentLevel() : "";
}

// Gives a copy with completion and stars filled in by levels(), or a default LevelInfo when no
// level is current.
LevelInfo current() {
    std::string name = currentLevel();
    for (auto& l : levels())
        if (l.name == name) return l;
    return {};
}

void setProperty(std::string_view property, bool value) {
    auto* m = M();
    if (!m) return;
    std::string level = m->currentLevel();
    // M() found a module, so there is an engine here to log to.
    if (level.empty()) Engine::current()->log("No current level to save \"" + std::string(property) + "\" for");
    else m->profile().setProperty(level, std::string(property), value);
}

// False can mean unset or that there is no level module.
bool property(std::string_view level, std::string_view name) {
    auto* m = M();
    return m && m->profile().property(std::string(level), std::string(name));
}

void setCompleted(bool done) {
    auto* m = M();
    if (!m) return;
    std::string level = m->currentLevel();
    // Progress is stored under the level's name, so without a current level nothing is saved.
    if (level.empty()) Engine::current()->log("No current level to mark completed");
    else m->profile().setCompleted(level, done);
}

bool completed(std::string_view level) {
    auto* m = M();
    return m && m->profile().completed(std::string(level));
}

void load(std::string_view levelName) {
    if (auto* m = M()) m->load(levelName);
}

} // namespace ly::Levels

namespace ly {
std::unique_ptr<Module> makeLevelModule(Engine& e) {
    // The profile is kept beside the settings file: for "save/settings.json" the directory is
    // "save".
    auto dir = std::filesystem::path(e.settings().path()).parent_path().string();
    return std::make_unique<LevelModule>(e, dir);
}
} // namespace ly
