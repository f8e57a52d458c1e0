// A frame of the backhoe site through the whole engine (physics, UI, audio, services; no
// rendering): idle, with the machine parked and the loads asleep, and at work, with every
// hydraulic mechanism of the backhoe moving by its keys, the strut pairs following and the
// machine driving. The difference is what the machine's behaviours and their colliders cost.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/InputState.h"
#include "platform/Input.h"

namespace ly {
namespace {

constexpr float kDt = 1.0f / 60;

std::unique_ptr<Engine> site() {
    ModuleChoice all;
    auto e = bench::quietEngine("liftyard-bench-backhoe", &all);
    e->loadScene("backhoe_site");
    e->runFrames(120, kDt); // settled: the loads asleep on the ground
    return e;
}

void BM_BackhoeSiteIdle(benchmark::State& state) {
    auto e = site();
    for (auto _ : state) e->runFrames(1, kDt);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BackhoeSiteIdle)->Unit(benchmark::kMicrosecond);

void BM_BackhoeSiteWorking(benchmark::State& state) {
    auto e = site();
    // Swing, dipper, bucket, extension, both stabilisers, the side shift and the loader's arms,
    // all with their selectors, while the machine creeps forward. The limits stop each motion
    // in time; what is measured is a frame with all of them being handled.
    for (Key k : {Key::B, Key::Y, Key::X, Key::O, Key::N, Key::U, Key::P, Key::Semicolon, Key::F1,
                  Key::Digit1, Key::F2, Key::Digit3, Key::M, Key::LeftBracket, Key::F, Key::Digit6,
                  Key::W})
        e->input().keyDown(k);
    e->runFrames(5, kDt);
    for (auto _ : state) e->runFrames(1, kDt);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BackhoeSiteWorking)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ly
