// Frame time of a 500-object yard with the sun's shadows at 1280×720, offscreen, per quality
// preset (software GL on machines without a GPU). Each frame is read back, so it is finished.
#include <benchmark/benchmark.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderQuality.h"

namespace {

// Loads a scene into an engine whose only added module is the renderer, then times drawing one
// still image of it again and again. yard500 builds a synthetic scene as JSON, while the other
// benchmark names a shipped one; each passes its loader to renderFrames, which does the set-up,
// the warm-up and the counters. Loading and engine frames stay outside the timed loop, so only
// rendering and read-back are measured.
nlohmann::json yard500() {
    const char* meshes[] = {"box", "cylinder", "sphere", "capsule", "wedge"};
    const char* materials[] = {"materials/yellow_paint.json", "materials/wood_crate.json", "materials/steel.json",
                               "materials/red_paint.json", "materials/brick.json"};
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Camera"}, {"position", {0, 14, -38}}, {"rotation", {22, 0, 0}},
                       {"components", {{{"type", "Camera"}, {"fieldOfView", 60}}}}});
    objects.push_back({{"name", "Ground"}, {"scale", {300, 1, 300}},
                       {"components", {{{"type", "MeshRenderer"}, {"mesh", "plane"}, {"material", "materials/concrete.json"}}}}});
    // The ground is the 500th mesh object. Props fill rows of 25, and each full row holds every
    // pairing of the five meshes and five materials once. For i = 37, gx is 12 and gz is 1, giving
    // scale 1.3, position (0, 0.65, -6.5), a 289 degree turn, a sphere and steel.
    for (int i = 0; i < 499; ++i) {
        int gx = i % 25, gz = i / 25;
        float s = 0.8f + float(i % 3) * 0.5f;
        objects.push_back({{"name", "Prop" + std::to_string(i)},
                           {"position", {float(gx - 12) * 3.0f, s * 0.5f, float(gz) * 3.5f - 10}},
                           {"rotation", {0, float(i * 37 % 360), 0}},
                           {"scale", {s, s, s}},
                           {"components", {{{"type", "MeshRenderer"}, {"mesh", meshes[i % 5]}, {"material", materials[(i / 5) % 5]}}}}});
    }
    return {{"settings", nlohmann::json::object()}, {"objects", objects}};
}

// Renders frames of a loaded scene at 1280×720 with the preset of state.range(0).
void renderFrames(benchmark::State& state, const std::function<bool(ly::Engine&)>& load) {
    ly::registerAllTypes();
    ly::EngineOptions o;
    o.dataDir = LIFTYARD_SOURCE_DATA;
    o.storeDir = "/tmp/liftyard-bench-render";
    o.logFile = "-";
    o.echoLog = false;
    ly::Engine engine(o);
    engine.addModule(ly::makeRenderModule(false));
    engine.loadBuildList();
    if (!load(engine)) {
        state.SkipWithError("scene did not load");
        return;
    }
    engine.runFrames(2, 1.0f / 60);
    // Set before the warm-up image, so that image is already drawn with the preset being measured.
    engine.setQualityLevel(int(state.range(0)));
    auto* render = engine.module<ly::RenderModule>();
    std::vector<unsigned char> rgba;
    if (!render->renderImage(*engine.scene(), 1280, 720, rgba)) { // warm-up: shaders, textures
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) render->renderImage(*engine.scene(), 1280, 720, rgba);
    // These are the numbers of the last image drawn. The scene doesn't advance during the loop, so
    // they stand for the timed images too.
    const auto& st = render->sceneRenderer()->stats();
    state.SetLabel(ly::renderQuality(int(state.range(0))).name);
    state.counters["meshes"] = st.meshesDrawn;
    state.counters["casters"] = st.shadowCasters;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderYard500(benchmark::State& state) {
    renderFrames(state, [](ly::Engine& e) { return e.loadSceneJson(yard500(), "bench"); });
}
// Runs presets 0 to 3. Wall time is used because CPU time would miss work done on the GPU or on a
// software rasteriser's threads, and the fps counter follows the same clock.
BENCHMARK(BM_RenderYard500)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The crane yard as shipped (machines, loads and the on-screen UI is not drawn here).
void BM_RenderCraneYard(benchmark::State& state) {
    renderFrames(state, [](ly::Engine& e) { return e.loadScene("crane_yard"); });
}
BENCHMARK(BM_RenderCraneYard)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
