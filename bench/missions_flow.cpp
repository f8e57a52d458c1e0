// The game's flow on the shipped scenes with every headless module (physics, UI, silent audio,
// levels): switching from the menu to a level and from level to level through the loading
// screen, where each frame of the switch is timed on its own (the worst one is what a player
// sees as a hitch); and level-profile writes, alone and inside a running level's frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "BenchEngine.h"
#include "engine/store/LevelProfileStore.h"
#include "platform/LevelSelection.h"
#include "platform/SceneFlow.h"

namespace {

using namespace ly;
using clock_type = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60;

std::unique_ptr<Engine> flowEngine() {
    ModuleChoice all;
    auto e = bench::quietEngine("liftyard-bench-flow", &all);
    e->loadBuildList();
    return e;
}

// Runs frames until the level's scene is up; returns the longest frame in seconds and which
// frame of the switch it was (1: the frame of the button, which brings the loading screen up).
double switchTo(Engine& e, const char* level, const char* scene, int& frames, int& worstAt) {
    Levels::load(level);
    double worst = 0;
    frames = 0;
    do {
        auto t0 = clock_type::now();
        e.frame(kDt);
        double t = std::chrono::duration<double>(clock_type::now() - t0).count();
        ++frames;
        if (t > worst) worst = t, worstAt = frames;
    } while (SceneFlow::activeName() != scene && frames < 30);
    return worst;
}

void runSwitch(benchmark::State& state, const char* fromScene, const char* level) {
    auto e = flowEngine();
    std::vector<double> worst;
    int frames = 0, at = 0;
    std::vector<int> worstAt(8, 0);
    for (auto _ : state) {
        state.PauseTiming();
        e->loadScene(fromScene);
        e->runFrames(3, kDt);
        state.ResumeTiming();
        worst.push_back(switchTo(*e, level, level, frames, at));
        ++worstAt[std::min(at, 7)];
    }
    // The median of each switch's worst frame (the machine's other load makes the maximum noise),
    // and the frame of the switch that was most often the worst.
    std::sort(worst.begin(), worst.end());
    state.counters["worstFrame_ms"] = worst[worst.size() / 2] * 1000;
    state.counters["worstAt"] = int(std::max_element(worstAt.begin(), worstAt.end()) - worstAt.begin());
    state.counters["frames"] = frames;
}

void BM_SwitchMenuToLevel(benchmark::State& state) { runSwitch(state, "Giris", "1"); }
void BM_SwitchListToLevel(benchmark::State& state) { runSwitch(state, "Level Selects", "1"); }
void BM_SwitchLevelToLevel(benchmark::State& state) { runSwitch(state, "1", "4"); }

// The same change made in one frame, as a restart does (no loading screen).
void BM_RestartLevelInOneFrame(benchmark::State& state) {
    auto e = flowEngine();
    e->loadScene("1");
    for (auto _ : state) {
        SceneFlow::load(SceneFlow::activeIndex());
        e->frame(kDt);
    }
}

// A running level's frame, and the same frame with a profile write in it.
void BM_LevelFrame(benchmark::State& state) {
    auto e = flowEngine();
    e->loadScene("1");
    e->runFrames(30, kDt);
    bool write = state.range(0) != 0;
    bool v = false;
    for (auto _ : state) {
        if (write) Levels::setProperty("star_1", v = !v);
        e->frame(kDt);
    }
    state.SetLabel(write ? "with a profile write" : "no write");
}

void BM_ProfileWrite(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "liftyard-bench-profile";
    std::filesystem::remove_all(dir);
    LevelProfileStore p(dir.string(), [](const std::string&) {});
    bool v = false;
    for (auto _ : state) benchmark::DoNotOptimize(p.setProperty("1", "star_1", v = !v));
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_SwitchMenuToLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchListToLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchLevelToLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestartLevelInOneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileWrite)->Unit(benchmark::kMicrosecond);

} // namespace
