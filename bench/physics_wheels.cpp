// Cost of the wheel colliders in a physics step: six four-wheel vehicles driving on a static
// ground, through the engine (scene, components, module) and through the bare wheel model on a
// bare Bullet world; the ratio is what the engine's layer adds.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <memory>

#include "app/GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/physics/WheelRawScene.h"
#include "physics/WheelScenes.h"
#include "platform/WheelCollider.h"

namespace ly {
namespace {

constexpr float kH = 0.02f;

std::unique_ptr<Engine> yard(int vehicles) {
    auto e = bench::physicsEngine("liftyard-bench-wheels");
    nlohmann::json objects = nlohmann::json::array({wheelscenes::ground()});
    for (int k = 0; k < vehicles; ++k) {
        objects.push_back(wheelscenes::car("Car" + std::to_string(k), 6.0f * k, 0.6f, 0));
    }
    e->loadSceneJson(wheelscenes::scene(objects, kH), "bench");
    // Drive them so that nothing sleeps while measured.
    e->scene()->forEachNode([](Node& n) {
        if (auto* w = n.getComponent<WheelCollider>()) {
            bool rear = n.name[0] == 'R';
            w->motorTorque = rear ? 200 : 0;
            w->steerAngle = rear ? 0 : 5;
        }
    });
    e->runFrames(50, kH);
    return e;
}

void BM_WheelYardEngine(benchmark::State& state) {
    auto e = yard(int(state.range(0)));
    for (auto _ : state) e->runFrames(1, kH);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WheelYardEngine)->Arg(6)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_WheelYardRaw(benchmark::State& state) {
    WheelRawScene s(int(state.range(0)), kH);
    s.drive(200, 0, 5);
    for (int i = 0; i < 50; ++i) s.step();
    for (auto _ : state) s.step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WheelYardRaw)->Arg(6)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ly
