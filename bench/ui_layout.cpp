// On-screen UI costs for a screenful of 300 elements: the layout pass, hit testing a press, a
// frame's input phase with a finger down, and (software GL) drawing the overlay.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiModule.h"
#include "ui/GlCanvas.h"

using namespace ly;
namespace fs = std::filesystem;

namespace {

// The UI module is the only one added here. The store directory under the temp path is deleted
// first, so nothing left there by an earlier run or benchmark changes what is timed.
std::unique_ptr<Engine> makeEngine() {
    registerAllTypes();
    EngineOptions o;
    o.dataDir = LIFTYARD_SOURCE_DATA;
    auto store = fs::temp_directory_path() / "liftyard-bench-ui";
    fs::remove_all(store);
    o.storeDir = store.string();
    o.logFile = "-";
    o.echoLog = false;
    auto e = std::make_unique<Engine>(o);
    e->addModule(makeUiModule());
    return e;
}

// 20 panels of 15 elements (300 in all): a backdrop, buttons with labels, a turned indicator
// and a toggle, spread over the canvas and partly overlapping.
nlohmann::json panels() {
    // Each of the 6 buttons is two nodes, itself and its label L, so a panel has 12 of those plus
    // Needle, Check and its own backdrop: 15, and 20 panels make 300.
    nlohmann::json roots = nlohmann::json::array();
    for (int p = 0; p < 20; ++p) {
        nlohmann::json kids = nlohmann::json::array();
        for (int i = 0; i < 6; ++i) {
            kids.push_back({{"name", "B" + std::to_string(i)},
                            {"components",
                             {{{"type", "UiRect"}, {"position", {30 + 45 * i, 40}}, {"size", {40, 40}}},
                              {{"type", "Image"}, {"color", "#3A3F47"}, {"shape", "Rounded"}},
                              {{"type", "Button"}}}},
                            {"children",
                             {{{"name", "L"},
                               {"components",
                                {{{"type", "UiRect"}, {"anchorMax", {1, 1}}, {"size", {0, 0}}},
                                 {{"type", "Text"}, {"text", "Düğme " + std::to_string(i)}}}}}}}});
        }
        kids.push_back({{"name", "Needle"}, {"rotation", {0, 0, 30}},
                        {"components", {{{"type", "UiRect"}, {"position", {150, 120}}, {"size", {120, 8}}},
                                        {{"type", "Image"}, {"color", "#00FF02"}}}}});
        kids.push_back({{"name", "Check"},
                        {"components", {{{"type", "UiRect"}, {"position", {260, 120}}, {"size", {30, 30}}},
                                        {{"type", "Image"}}, {{"type", "Toggle"}}}}});
        // Panels fill a grid of 5 columns and 4 rows: p = 7 is column 2, row 1, at (500, 170). The
        // step of 250 is less than the width of 300, so neighbours in a row overlap by 50, while
        // rows stay 10 apart.
        roots.push_back({{"name", "P" + std::to_string(p)},
                         {"components", {{{"type", "UiRect"}, {"pivot", {0, 0}},
                                          {"position", {(p % 5) * 250, (p / 5) * 170}}, {"size", {300, 160}}},
                                         {{"type", "Image"}, {"color", "#1E2430E6"}}}},
                         {"children", kids}});
    }
    return {{"objects", roots}};
}

// Common setup: the engine member is built before the constructor body runs, then the body loads
// the panels and runs one frame, so that first-frame work stays out of the timed loops. ui is
// borrowed from the engine and must not be used after it is gone.
struct UiBench {
    std::unique_ptr<Engine> engine = makeEngine();
    UiModule* ui = nullptr;
    UiBench() {
        engine->loadSceneJson(panels(), "bench");
        ui = engine->module<UiModule>();
        engine->frame(1.0f / 60);
    }
};

void LayoutPass300(benchmark::State& state) {
    UiBench b;
    for (auto _ : state) b.ui->layOut(*b.engine->scene());
    state.counters["elements"] = double(b.ui->drawList().size());
}
BENCHMARK(LayoutPass300)->Unit(benchmark::kMicrosecond);

// Layout is done once up front; the loop then times only receiverAt and the stepping of the point.
void HitTest300(benchmark::State& state) {
    UiBench b;
    b.ui->layOut(*b.engine->scene());
    float x = 0, y = 0;
    for (auto _ : state) {
        // The point sweeps over many spots instead of repeating one: x reaches 1305.5 after 35
        // steps and wraps to 25.5, y reaches 740.9 after 31 and wraps to 20.9.
        x = x > 1280 ? x - 1280 : x + 37.3f;
        y = y > 720 ? y - 720 : y + 23.9f;
        benchmark::DoNotOptimize(b.ui->receiverAt({x, y}));
    }
}
BENCHMARK(HitTest300)->Unit(benchmark::kNanosecond);

void InputPhaseWithFingerDown300(benchmark::State& state) {
    UiBench b;
    // A full frame follows the press before timing starts, so the loop measures a finger already
    // held.
    b.engine->input().pointerDown(1, {55, 45});
    b.engine->frame(1.0f / 60);
    float dx = 1;
    for (auto _ : state) {
        // dx flips sign, so the finger swings between 54 and 56: each pass has a real movement,
        // and the position does not drift.
        dx = -dx;
        b.engine->input().pointerMove(1, {55 + dx, 45});
        b.engine->input().beginFrame(1.0f / 60);
        b.ui->input(*b.engine->scene()); // layout, hit tests, drag delivery
    }
}
BENCHMARK(InputPhaseWithFingerDown300)->Unit(benchmark::kMicrosecond);

void DrawOverlay300(benchmark::State& state) {
    // Declared before the bench, so the canvas is destroyed after the engine.
    ly::test::GlCanvas gl(1280, 720);
    if (!gl.ok()) {
        state.SkipWithError("no surfaceless EGL context");
        return;
    }
    UiBench b;
    for (auto _ : state) {
        gl.clear(0, 0, 0);
        b.ui->renderOverlay(*b.engine->scene(), 1280, 720);
        // Waits until GL has finished the drawing; without it an iteration could time little more
        // than the queueing of commands.
        glFinish();
    }
}
BENCHMARK(DrawOverlay300)->Unit(benchmark::kMillisecond);

// The shipped crane yard's on-screen controls and panel, drawn alone (no 3D pass).
void DrawCraneYardHud(benchmark::State& state) {
    ly::test::GlCanvas gl(1280, 720);
    auto engine = makeEngine();
    if (!gl.ok() || !engine->loadScene("crane_yard")) {
        state.SkipWithError("no GL context or no crane yard");
        return;
    }
    engine->frame(1.0f / 60);
    auto* ui = engine->module<UiModule>();
    for (auto _ : state) {
        gl.clear(0, 0, 0);
        ui->renderOverlay(*engine->scene(), 1280, 720);
        glFinish();
    }
    state.counters["elements"] = double(ui->drawList().size());
}
BENCHMARK(DrawCraneYardHud)->Unit(benchmark::kMillisecond);

} // namespace
