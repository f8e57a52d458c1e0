// The shipped scenes as a player has them (every headless module): one frame of the crane yard
// and of the free-play yard with 0 / 50 / 500 extra crates resting on the ground, and the frame
// that switches from the main menu to each scene.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/SceneLoader.h"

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

// The frame in which a press in the menu takes the player to a scene (args: scene index, and
// headless or as the windowed game, whose menu plays on until the new scene's files are read:
// then the frames up to and with the switch, and how many there were).
void BM_SceneSwitchFromMenu(benchmark::State& state) {
    const char* name = kScenes[state.range(0)];
    auto e = sceneEngine("liftyard-bench-switch", state.range(1) != 0);
    long frames = 0;
    std::vector<double> longest, ordinary; // per switch
    for (auto _ : state) {
        state.PauseTiming();
        if (!e->loadScene(kMenu)) {
            state.SkipWithError("the main menu did not load");
            break;
        }
        e->runFrames(2, kDt);
        state.ResumeTiming();
        e->requestLoad(name); // as a menu button does in that frame's hooks, at the latest
        double worst = 0;
        do {
            worst = std::max(worst, msOf([&] { e->frame(kDt); }));
            ++frames;
        } while (e->scene()->name() != name && frames < 1000000);
        longest.push_back(worst);
        state.PauseTiming();
        ordinary.push_back(msOf([&] { e->frame(kDt); })); // one frame of the new scene
        state.ResumeTiming();
    }
    // The longest frame of a switch beside an ordinary frame of the scene it leads to (medians;
    // the first switch also pays for reading the files cold): what the switch itself adds to a
    // frame is the difference.
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["longestFrameMs"] = median(longest);
    state.counters["sceneFrameMs"] = median(ordinary);
    if (!longest.empty()) state.counters["firstSwitchFrameMs"] = longest.front();
    if (!state.error_occurred() && (!e->scene() || e->scene()->name() != name))
        state.SkipWithError("the switch did not happen");
    state.SetLabel(name);
}
BENCHMARK(BM_SceneSwitchFromMenu)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"scene", "render"})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ly
