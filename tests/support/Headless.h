#pragma once
/// A headless game for tests: every type registered, the standard headless modules (physics,
/// UI, silent audio; no renderer unless asked), stored settings in a fresh temporary folder,
/// the log kept in memory only.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "platform/Node.h"

namespace ly::test {

struct HeadlessOptions {
    ModuleChoice modules;
    std::string storeDir;  ///< empty: a new temporary folder, removed afterwards
    std::string dataDir;   ///< empty: the source tree's data/
    bool realTime = false; ///< run as the windowed game does (scene files read aside)
    static HeadlessOptions withStore(std::string dir) {
        HeadlessOptions o;
        o.storeDir = std::move(dir);
        return o;
    }
    static HeadlessOptions withData(std::string dir) {
        HeadlessOptions o;
        o.dataDir = std::move(dir);
        return o;
    }
};

class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessOptions options = {});
    ~HeadlessGame();
    Engine& engine() { return *engine_; }
    /// Loads a scene from JSON text (a whole scene document); fails the test on errors.
    void load(const std::string& sceneJson, const std::string& name = "test");
    void load(const nlohmann::json& scene, const std::string& name = "test");
    void load(const char* sceneJson, const std::string& name = "test") {
        load(std::string(sceneJson), name);
    }
    /// Loads a scene of the data folder by name.
    void loadNamed(const std::string& name);
    /// Runs frames at a fixed frame time.
    void frames(int n, float dt = 1.0f / 60.0f);
    Node* find(const std::string& path) const;
    template <class T> T* get(const std::string& path) const {
        Node* n = find(path);
        return n ? n->getComponent<T>() : nullptr;
    }
    const std::string& storeDir() const { return storeDir_; }

private:
    std::string storeDir_;
    bool ownStore_ = false;
    std::unique_ptr<Engine> engine_;
};

/// Runs the built game binary with arguments (and a fresh settings folder unless they name one);
/// returns its exit code and captures stdout and stderr.
int runBinary(const std::string& args, std::string* output = nullptr);

/// Runs f in a child process as a user who cannot write what root made (root ignores file
/// modes; as any other user f runs in place); the result is f's, 0 for success.
int asUnprivileged(const std::function<int()>& f);

} // namespace ly::test
