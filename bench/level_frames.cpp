// The shipped levels frame by frame: the forklift's warehouse yard and shuttle yard beside the
// crane yard, each as the game loads it (machines, loads, triggers, sleeping and awake bodies,
// every behaviour). "Step" runs the physics only; "Frame" runs every headless module (physics,
// UI, silent audio, services), one physics step per frame. The forklift drives a slow circle
// with its forks up, so its wheels, the pallet trigger and the delivery loop stay busy.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/InputState.h"

namespace ly {
namespace {

constexpr float kH = 0.02f;
const char* const kLevels[] = {"crane_yard", "depo", "aktarma"};

std::unique_ptr<Engine> level(const char* name, bool allModules) {
    ModuleChoice m;
    if (!allModules) m.ui = m.audio = m.services = false;
    auto e = bench::quietEngine("liftyard-bench-levels", &m);
    if (!e->loadBuildList() || !e->loadScene(name)) return nullptr;
    e->input().setVirtualAxis("Vertical", 0.3f);
    e->input().setVirtualAxis("Horizontal", 0.4f);
    e->input().keyDown(Key::PageUp);
    e->runFrames(100, kH); // settle, start rolling
    return e;
}

void run(benchmark::State& state, bool allModules) {
    const char* name = kLevels[state.range(0)];
    auto e = level(name, allModules);
    if (!e) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (auto _ : state) e->runFrames(1, kH);
    state.SetLabel(name);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LevelStep(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_LevelStep)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_LevelFrame(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_LevelFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ly
