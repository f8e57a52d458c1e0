// The shipped scenes as a player has them (every headless module): one frame of the crane yard
// and of the free-play yard with 0 / 50 / 500 extra crates resting on the ground, and the frame
// that switches from the main menu to each scene.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include "engine/core/SceneLoader.h"

namespace ly {
namespace {

constexpr float kDt = 0.02f;
constexpr int kSettleFrames = 200; // the extra crates fall asleep after two seconds at rest
const char* const kScenes[] = {"crane_yard", "serbest"};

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
    for (auto _ : state) {
        state.PauseTiming();
        e->loadScene("menu");
        e->runFrames(2, kDt);
        state.ResumeTiming();
        e->requestLoad(name); // as a menu button does in that frame's hooks, at the latest
        do {
            e->frame(kDt);
            ++frames;
        } while (e->scene()->name() != name && frames < 1000000);
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    if (!e->scene() || e->scene()->name() != name) state.SkipWithError("the switch did not happen");
    state.SetLabel(name);
}
BENCHMARK(BM_SceneSwitchFromMenu)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"scene", "render"})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ly
