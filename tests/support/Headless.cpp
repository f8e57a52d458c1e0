/*
 * Sets up and tears down the game that tests drive inside their own process, and runs the built
 * binary or a single function as a child process. The HeadlessGame constructor registers the
 * types, builds the engine, adds the modules and reads the build list, after which scenes can be
 * loaded and frames run. Games and binary runs alike get a throwaway settings folder when the
 * caller names none.
 */
#include "support/Headless.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "app/GameTypes.h"

namespace ly::test {

namespace fs = std::filesystem;

namespace {
// The random number separates processes and the counter separates calls within one, so tests
// running side by side do not share settings.
std::string freshDir() {
    static int counter = 0;
    std::random_device rd;
    fs::path p = fs::temp_directory_path() /
                 ("liftyard-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    fs::create_directories(p);
    return p.string();
}
} // namespace

HeadlessGame::HeadlessGame(HeadlessOptions o) {
    registerAllTypes();
    storeDir_ = o.storeDir;
    if (storeDir_.empty()) {
        storeDir_ = freshDir();
        // Marks the folder for removal. A store named by the caller is left in place, which lets a
        // later game start from it.
        ownStore_ = true;
    }
    EngineOptions eo;
    eo.dataDir = o.dataDir.empty() ? LIFTYARD_SOURCE_DATA : o.dataDir;
    eo.storeDir = storeDir_;
    eo.logFile = "-";
    eo.echoLog = false;
    eo.headless = !o.realTime;
    engine_ = std::make_unique<Engine>(eo);
    addStandardModules(*engine_, o.modules);
    engine_->loadBuildList();
}

HeadlessGame::~HeadlessGame() {
    // The engine goes before its folder, so whatever it does with the store while closing still
    // finds it there.
    engine_.reset();
    if (ownStore_) {
        std::error_code ec;
        fs::remove_all(storeDir_, ec);
    }
}

void HeadlessGame::load(const std::string& text, const std::string& name) {
    load(nlohmann::json::parse(text), name);
}

void HeadlessGame::load(const nlohmann::json& scene, const std::string& name) {
    std::vector<std::string> errors;
    bool ok = engine_->loadSceneJson(scene, name, &errors);
    std::string all;
    for (auto& e : errors) all += e + "\n";
    // A failed ASSERT returns from this function alone: the test is marked as failed, but the
    // caller's next lines still run.
    ASSERT_TRUE(ok) << all;
}

void HeadlessGame::loadNamed(const std::string& name) {
    std::vector<std::string> errors;
    bool ok = engine_->loadScene(name, &errors);
    std::string all;
    for (auto& e : errors) all += e + "\n";
    ASSERT_TRUE(ok) << all;
}

void HeadlessGame::frames(int n, float dt) { engine_->runFrames(n, dt); }

Node* HeadlessGame::find(const std::string& path) const {
    return engine_->scene() ? engine_->scene()->findPath(path) : nullptr;
}

int runBinary(const std::string& args, std::string* output) {
    // Every run keeps its stored settings to itself unless the test names a folder.
    std::string store;
    if (args.find("--data-dir") == std::string::npos) store = freshDir();
    // The arguments go through a shell, so callers must quote what it would split or expand.
    std::string cmd = std::string(LIFTYARD_BINARY) + " " + args +
                      (store.empty() ? "" : " --data-dir " + store) + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf;
    std::string out;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    // The pipe is read to its end before this wait, since a child blocked on a full pipe would
    // never exit.
    int status = pclose(p);
    if (!store.empty()) {
        std::error_code ec;
        fs::remove_all(store, ec);
    }
    if (output) *output = out;
    // -1 stands for a child ended by a signal, or for a pipe that could not be opened; exit codes
    // run from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child hands back nothing but its exit code, so test failures recorded inside f do not reach
// the parent and f must report them in its result.
int asUnprivileged(const std::function<int()>& f) {
    if (::geteuid() != 0) return f();
    pid_t pid = ::fork();
    if (pid == 0) {
        // The group is changed first, because the process loses the right to do so once it has
        // given up root. _exit skips the exit handlers and buffers copied from the parent.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
        ::_exit(f());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

} // namespace ly::test
