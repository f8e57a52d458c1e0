/*
 * Keeps the list of levels from the configuration file, works out from the profile what is open or
 * completed, and carries a level load across several frames. load() records the target and asks
 * for the loading scene, sceneLoaded() sets up that screen, and pollEvents() then moves step_ from
 * Requested through Read and Built to Shown before it gives the new scene to the engine. doc_
 * carries the parsed file from reading to building, and built_ the scene from building to the
 * swap. step_ is Idle when no load is running, and fail() goes back there early.
 */
#include "engine/levels/LevelModule.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/levels/LoadingScreen.h"
#include "engine/store/LevelProfileStore.h"
#include "engine/store/SettingsStore.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

namespace ly {

namespace fs = std::filesystem;

namespace {
constexpr const char* kConfigFile = "config/levels.json";
constexpr const char* kLevelList = "Level Select"; // the entry every configuration must have
constexpr int kMaxStars = 3;
constexpr const char* kUnlockAfter = "completed:"; // opens once the named level is completed

bool sceneFileExists(const Engine& e, const std::string& scene) {
    return fs::exists(fs::path(e.options().dataDir) / "scenes" / (scene + ".json"));
}

// A missing optional key leaves out as it was and counts as success; a value of the wrong type
// fails even when the key is optional.
template <class T>
bool read(const nlohmann::json& j, const char* key, T& out, bool required, std::string& problem) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) problem = std::string("needs \"") + key + "\"";
        return !required;
    }
    try {
        out = it->get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        problem = std::string("\"") + key + "\" has the wrong type: " + it->dump();
        return false;
    }
}
} // namespace

LevelModule::LevelModule(Engine& engine, const std::string& storeDir) : engine_(engine) {
    profile_ = std::make_unique<LevelProfileStore>(storeDir,
                                                   [&engine](const std::string& l) { engine.log(l); });
    readConfig();
}

LevelModule::~LevelModule() = default;

// One entry of the configuration; an empty text when it is sound.
std::string LevelModule::readEntry(const nlohmann::json& j, Levels::LevelInfo& l) const {
    std::string why;
    if (!j.is_object()) return "not an object";
    // The chain stops at the first bad key, so why holds one problem per entry.
    if (!(read(j, "name", l.name, true, why) && read(j, "scene", l.scene, true, why) &&
          read(j, "order", l.order, true, why) && read(j, "unlock", l.unlock, true, why) &&
          read(j, "title", l.title, false, why) && read(j, "goal", l.goal, false, why) &&
          read(j, "listed", l.listed, false, why)))
        return why;
    if (l.name.empty()) return "an empty name";
    // config_ holds the entries accepted so far, so this compares with earlier ones: of two sound
    // entries with the same name, the second is turned down.
    if (find(l.name)) return "\"" + l.name + "\" is named twice";
    if (!sceneFileExists(engine_, l.scene))
        return "\"" + l.name + "\" loads the scene \"" + l.scene + "\", which has no file data/scenes/" +
               l.scene + ".json";
    return "";
}

// Replaces config_ and returns true when no problem was found. A rejected entry is left out while
// the others stay, so config_ can be partly filled after a false.
bool LevelModule::readConfig(std::vector<std::string>* errors) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) {
        problems.push_back("data/" + std::string(kConfigFile) + ": " + what);
    };
    config_.clear();
    nlohmann::json doc;
    std::string err;
    bool present = fs::exists(fs::path(engine_.options().dataDir) / kConfigFile);
    if (!SceneLoader::readJson(kConfigFile, doc, err)) {
        // Without a configuration file the module runs with no levels and no complaint, unless the
        // caller collects errors.
        if (present || errors) problem(err);
    } else if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        problem("expected {\"levels\": [entries]}");
    } else {
        for (size_t i = 0; i < doc["levels"].size(); ++i) {
            Levels::LevelInfo l;
            std::string why = readEntry(doc["levels"][i], l);
            if (why.empty()) config_.push_back(std::move(l));
            else problem("entry " + std::to_string(i) + ": " + why);
        }
        // Runs once the whole list is in, so a rule may name a level further down.
        // "completed:Yard" loses its 10-character prefix and "Yard" is looked up; a level with a
        // bad rule is reported but kept.
        for (auto& l : config_)
            if (l.unlock != "always" && !(l.unlock.rfind(kUnlockAfter, 0) == 0 &&
                                          find(l.unlock.substr(std::strlen(kUnlockAfter)))))
                problem("\"" + l.name + "\": the unlock rule \"" + l.unlock +
                        "\" is neither \"always\" nor \"completed:\" followed by a configured level");
        if (!find(kLevelList)) problem(std::string("there is no entry \"") + kLevelList + "\"");
        // Levels of equal order stay as they stand in the file.
        std::stable_sort(config_.begin(), config_.end(),
                         [](auto& a, auto& b) { return a.order < b.order; });
    }
    for (auto& p : problems) engine_.log(p);
    if (errors) errors->insert(errors->end(), problems.begin(), problems.end());
    return problems.empty();
}

// The pointer goes into config_, so it must not be kept across a readConfig().
const Levels::LevelInfo* LevelModule::find(std::string_view name) const {
    for (auto& l : config_)
        if (l.name == name) return &l;
    return nullptr;
}

bool LevelModule::unlocked(const Levels::LevelInfo& l) const {
    // A rule without the "completed:" prefix leaves the level open.
    if (l.unlock.rfind(kUnlockAfter, 0) == 0)
        return profile_->completed(l.unlock.substr(std::strlen(kUnlockAfter)));
    return true;
}

std::vector<Levels::LevelInfo> LevelModule::levels() const {
    std::vector<Levels::LevelInfo> out = config_;
    for (auto& l : out) {
        l.completed = profile_->completed(l.name);
        l.unlocked = unlocked(l);
        l.stars = 0;
        // Counts which of star_1 to star_3 are set, so star_1 and star_3 alone give 2 stars.
        for (int i = 1; i <= kMaxStars; ++i)
            if (profile_->property(l.name, "star_" + std::to_string(i))) ++l.stars;
    }
    return out;
}

std::string LevelModule::currentLevel() const {
    std::string active = engine_.scene() ? engine_.scene()->name() : "";
    // Several levels may share one scene: the one last loaded by name wins, and the first in the
    // sorted list is taken if the scene came up another way.
    if (const auto* last = find(lastLoaded_); last && last->scene == active) return last->name;
    for (auto& l : config_)
        if (l.scene == active) return l.name;
    return "";
}

void LevelModule::load(std::string_view levelName) {
    const Levels::LevelInfo* l = find(levelName);
    if (!l) {
        engine_.log("Level \"" + std::string(levelName) + "\" is not in the level configuration");
        return;
    }
    lastLoaded_ = l->name;
    target_ = l->scene;
    // A scene built for an earlier load is thrown away, since the new target replaces it.
    built_.reset();
    if (!sceneFileExists(engine_, kLoadingScene)) { // a data set without a loading screen
        step_ = Step::Idle;
        engine_.requestLoad(target_);
        return;
    }
    step_ = Step::Requested;
    engine_.requestLoad(kLoadingScene);
    // Headless runs read the file in readLevel() instead, so no worker is started for them.
    if (!engine_.options().headless) engine_.prepareAside(preparer_, target_);
}

void LevelModule::sceneLoaded(Scene& scene) {
    if (step_ == Step::Idle) return;
    if (scene.name() != kLoadingScene) { // another scene was loaded meanwhile: drop the load
        step_ = Step::Idle;
        built_.reset();
        return;
    }
    if (auto* analytics = Services::get<Analytics>()) analytics->logEvent("Oyun Loading Ekrani");
    if (const auto* l = find(lastLoaded_))
        for (size_t i = 0; i < scene.rootCount(); ++i)
            if (auto* s = scene.root(i)->getComponentInChildren<LoadingScreen>())
                s->showTitle(l->title.empty() ? l->name : l->title);
    showProgress(0);
}

void LevelModule::showProgress(float fraction) {
    Scene* s = engine_.scene();
    if (!s) return;
    for (size_t i = 0; i < s->rootCount(); ++i)
        if (auto* screen = s->root(i)->getComponentInChildren<LoadingScreen>()) screen->show(fraction);
}

void LevelModule::fail(const std::string& why) {
    engine_.log("Level \"" + lastLoaded_ + "\" could not be loaded: " + why);
    step_ = Step::Idle;
    built_.reset();
    doc_ = nullptr;
    // Goes back to the level list, unless its scene is the very one that just failed.
    if (const auto* list = find(kLevelList); list && list->scene != target_)
        engine_.requestLoad(list->scene);
}

// The level's file into doc_: at once headless; in real time once the worker has read it and
// what it made aside is handed over, a piece a frame. False while waiting, or on failure.
bool LevelModule::readLevel(const std::string& file) {
    std::string err;
    ScenePreparer::Prepared ready;
    if (engine_.options().headless) {
        if (SceneLoader::readJson(file, doc_, err)) return true;
    } else if (!preparer_.ready(target_) || preparer_.handOverOne(target_)) {
        // Waiting leaves step_ at Requested, so pollEvents() asks again next frame; each piece
        // handed over uses up a frame too.
        return false;
    } else if (!preparer_.take(target_, ready)) {
        engine_.prepareAside(preparer_, target_); // the loading screen came by another way
        return false;
    } else if (ready.read) {
        doc_ = std::move(ready.doc);
        return true;
    } else {
        err = ready.error;
    }
    fail("data/" + file + ": " + err);
    return false;
}

// Each frame of the loading screen does one step, so the bar moves with the work done.
void LevelModule::pollEvents(Engine& engine) {
    // The loading scene may come up some time after load(), so nothing moves until it is the
    // current scene.
    if (step_ == Step::Idle || !engine.scene() || engine.scene()->name() != kLoadingScene) return;
    std::string file = "scenes/" + target_ + ".json";
    switch (step_) {
    case Step::Requested:
        // False means still waiting or failed; after a failure step_ is already Idle.
        if (!readLevel(file)) return;
        step_ = Step::Read;
        showProgress(0.35f);
        break;
    case Step::Read: {
        std::vector<std::string> errors;
        built_ = engine.buildScene(doc_, target_, errors, "data/" + file);
        doc_ = nullptr;
        if (!built_) {
            for (auto& e : errors) engine.log(e);
            return fail("its scene file has errors");
        }
        step_ = Step::Built;
        showProgress(0.9f);
        break;
    }
    case Step::Built:
        step_ = Step::Shown;
        // The full bar gets a frame of its own before the swap.
        showProgress(1);
        break;
    case Step::Shown:
        // Idle comes first, so that a sceneLoaded() call for the new scene finds no load left to
        // drop.
        step_ = Step::Idle;
        engine.adoptScene(std::move(built_));
        break;
    case Step::Idle: break;
    }
}

void LevelModule::dump(Scene&, nlohmann::ordered_json& out) {
    nlohmann::ordered_json profile = nlohmann::ordered_json::object();
    for (auto& l : config_) {
        bool done = profile_->completed(l.name);
        auto props = profile_->properties().find(l.name);
        // Levels neither completed nor given a property are left out of the dump.
        if (!done && props == profile_->properties().end()) continue;
        nlohmann::ordered_json entry;
        entry["completed"] = done;
        entry["properties"] = nlohmann::ordered_json::object();
        if (props != profile_->properties().end())
            for (auto& [k, v] : props->second) entry["properties"][k] = v;
        profile[l.name] = std::move(entry);
    }
    out["levels"] = {{"current", currentLevel()}, {"profile", std::move(profile)}};
}

} // namespace ly
