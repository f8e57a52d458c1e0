// The shipped scenes as a player has them (every headless module): one frame of the crane yard
// and of the free-play yard with 0 / 50 / 500 extra crates resting on the ground, the frames
// that switch from the main menu to each scene, and every level entered for the first time.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <ctime>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "engine/levels/LevelModule.h"

namespace ly {
namespace {

constexpr float kDt = 0.02f;
constexpr int kSettleFrames = 200; // the extra crates fall asleep after two seconds at rest
const char* const kScenes[] = {"crane_yard", "serbest"};
const char* const kMenu = "Giris"; // the main menu

// The scene's own crate, copied onto a grid clear of the machines (2.2 m apart, 40 to a row).
nlohmann::json withCrates(nlohmann::json doc, int extra, float z0) {
    nlohmann::json crate;
    for (auto& o : doc["objects"])
        if (o.value("name", "") == "Crate") crate = o;
    for (int i = 0; i < extra; ++i) {
        nlohmann::json c = crate;
        c["name"] = "ExtraCrate" + std::to_string(i);
        c["overrides"]["Load"]["position"] = {-43.0f + 2.2f * float(i % 40), 0.02f, z0 + 2.2f * float(i / 40)};
        doc["objects"].push_back(std::move(c));
    }
    return doc;
}

template <class F> double msOf(F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The calling thread's own CPU time: the game's main thread, without the software
// rasteriser's threads that the wall time of a drawn frame mostly waits for.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

std::unique_ptr<Engine> sceneEngine(const char* store, bool render = false) {
    ModuleChoice m;
    m.render = m.windowed = render; // a real window (SDL_VIDEODRIVER=offscreen without a display)
    auto e = bench::quietEngine(store, &m, render);
    e->loadBuildList();
    return e;
}

// Args: scene index, extra crates.
void BM_ShippedSceneFrame(benchmark::State& state) {
    const char* name = kScenes[state.range(0)];
    auto e = sceneEngine("liftyard-bench-shipped");
    nlohmann::json doc;
    std::string err;
    float z0 = state.range(0) == 0 ? 16.0f : -100.0f;
    if (!SceneLoader::readJson(std::string("scenes/") + name + ".json", doc, err) ||
        !e->loadSceneJson(withCrates(doc, int(state.range(1)), z0), name)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    e->runFrames(kSettleFrames, kDt);
    for (auto _ : state) e->runFrames(1, kDt);
    state.SetLabel(name);
}
BENCHMARK(BM_ShippedSceneFrame)
    ->ArgsProduct({{0, 1}, {0, 50, 500}})
    ->ArgNames({"scene", "extra"})
    ->Unit(benchmark::kMicrosecond);

// From the third frame of the scene from, the frames from the one that asks (as a button does
// in that frame's hooks, at the latest) up to and with the change to the scene to: the longest
// of them, and an ordinary frame of the new scene (untimed). Adds the frames it ran.
struct SwitchTimes {
    double longest = 0, change = 0, ordinary = 0; // wall time: longest, the change's own frame
    double longestCpu = 0, changeCpu = 0, ordinaryCpu = 0; // main-thread CPU of the same frames
    bool loaded = false;
};
template <class Ask>
SwitchTimes switchScene(benchmark::State& state, Engine& e, const char* from, Ask&& ask,
                        const std::string& to, long& frames) {
    SwitchTimes t;
    state.PauseTiming();
    if (!e.loadScene(from)) {
        state.ResumeTiming();
        return t;
    }
    e.runFrames(2, kDt);
    state.ResumeTiming();
    ask();
    long cap = frames + 1000000;
    do {
        double cpu0 = threadCpuMs();
        t.change = msOf([&] { e.frame(kDt); });
        t.changeCpu = threadCpuMs() - cpu0;
        if (t.change > t.longest) t.longest = t.change, t.longestCpu = t.changeCpu;
        ++frames;
    } while (e.scene()->name() != to && frames < cap);
    state.PauseTiming();
    // An ordinary frame: the median of a few once the scene's first frames are over.
    e.runFrames(10, kDt);
    std::vector<double> wall, cpu;
    for (int i = 0; i < 5; ++i) {
        double cpu0 = threadCpuMs();
        wall.push_back(msOf([&] { e.frame(kDt); }));
        cpu.push_back(threadCpuMs() - cpu0);
    }
    t.ordinary = median(wall);
    t.ordinaryCpu = median(cpu);
    state.ResumeTiming();
    t.loaded = e.scene()->name() == to;
    return t;
}
SwitchTimes switchFromMenu(benchmark::State& state, Engine& e, const char* name, long& frames) {
    return switchScene(state, e, kMenu, [&] { e.requestLoad(name); }, name, frames);
}

// The longest frame from the request to the change, and the frame the change lands in, beside
// an ordinary frame of the scene it leads to (medians; wall time and the main thread's CPU
// time): what the switch adds to a frame is the difference.
void reportSwitches(benchmark::State& state, long frames, const std::vector<SwitchTimes>& runs,
                    const char* name) {
    auto medianOf = [&](double SwitchTimes::*field) {
        std::vector<double> v;
        for (auto& r : runs) v.push_back(r.*field);
        return median(v);
    };
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["longestFrameMs"] = medianOf(&SwitchTimes::longest);
    state.counters["changeFrameMs"] = medianOf(&SwitchTimes::change);
    state.counters["sceneFrameMs"] = medianOf(&SwitchTimes::ordinary);
    state.counters["longestFrameCpuMs"] = medianOf(&SwitchTimes::longestCpu);
    state.counters["changeFrameCpuMs"] = medianOf(&SwitchTimes::changeCpu);
    state.counters["sceneFrameCpuMs"] = medianOf(&SwitchTimes::ordinaryCpu);
    if (!runs.empty()) state.counters["firstSwitchFrameMs"] = runs.front().longest;
    if (!state.error_occurred() && (runs.empty() || !runs.back().loaded))
        state.SkipWithError("the switch did not happen");
    state.SetLabel(name);
}

// The frame in which a press in the menu takes the player to a scene (args: scene index, and
// headless or as the windowed game, whose menu plays on until the new scene's files are read:
// then the frames up to and with the switch, and how many there were). One engine throughout,
// so from the second switch on the scene's assets are made already (the first pays for them).
void BM_SceneSwitchFromMenu(benchmark::State& state) {
    const char* name = kScenes[state.range(0)];
    auto e = sceneEngine("liftyard-bench-switch", state.range(1) != 0);
    long frames = 0;
    std::vector<SwitchTimes> runs;
    for (auto _ : state) {
        runs.push_back(switchFromMenu(state, *e, name, frames));
        if (!runs.back().loaded) break;
    }
    reportSwitches(state, frames, runs, name);
}
BENCHMARK(BM_SceneSwitchFromMenu)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"scene", "render"})
    ->Unit(benchmark::kMillisecond);

// The same switch as a player first makes it in the windowed game: a fresh engine, window and
// renderer for every switch, so nothing the scene draws with has been made yet (the process's
// parsed prefabs and materials stay, as they do in a game that has shown the menu).
void BM_ColdSceneSwitchFromMenu(benchmark::State& state) {
    const char* name = kScenes[state.range(0)];
    long frames = 0;
    std::vector<SwitchTimes> runs;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = sceneEngine("liftyard-bench-switch", true);
        state.ResumeTiming();
        runs.push_back(switchFromMenu(state, *e, name, frames));
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
        if (!runs.back().loaded) break;
    }
    reportSwitches(state, frames, runs, name);
}
BENCHMARK(BM_ColdSceneSwitchFromMenu)
    ->DenseRange(0, 1)
    ->ArgName("scene")
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// Every shipped level as a player first enters it: picked in the level list, brought up behind
// the loading screen, in a fresh windowed engine each time (the longest frame includes the
// loading screen's own frames; the change frame is the level's first).
const char* const kLevelScenes[] = {"ogretici", "ogretici2", "1", "2", "3", "4", "serbest",
                                    "crane_yard", "backhoe_site", "makine_parki", "depo", "aktarma"};
void BM_ColdLevelFromList(benchmark::State& state) {
    const std::string scene = kLevelScenes[state.range(0)];
    long frames = 0;
    std::vector<SwitchTimes> runs;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = sceneEngine("liftyard-bench-switch", true);
        auto* levels = e->module<LevelModule>();
        std::string level;
        for (auto& l : levels ? levels->config() : std::vector<Levels::LevelInfo>{})
            if (l.scene == scene) level = l.name;
        state.ResumeTiming();
        if (level.empty()) {
            state.SkipWithError("no level plays that scene");
            break;
        }
        runs.push_back(switchScene(state, *e, "Level Selects", [&] { levels->load(level); }, scene, frames));
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
        if (!runs.back().loaded) break;
    }
    reportSwitches(state, frames, runs, kLevelScenes[state.range(0)]);
}
BENCHMARK(BM_ColdLevelFromList)
    ->DenseRange(0, int(std::size(kLevelScenes)) - 1)
    ->ArgName("level")
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ly
