// One physics step of a yard — six four-wheel vehicles, a hook pendulum with a fixed-jointed
// load, dynamic boxes kept awake and ten trigger volumes among them, on a static ground —
// through the engine (scene, components, module) and, in the same run, the same bodies and
// constraints in bare Bullet worlds. The ratio of the two is what our layer adds; the box counts
// show how the step grows.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <memory>

#include "app/GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsRawYard.h"
#include "engine/physics/WheelRawScene.h"
#include "physics/PhysicsScenes.h"
#include "physics/WheelScenes.h"
#include "platform/WheelCollider.h"

namespace ly {
namespace {

constexpr float kH = 0.02f;
constexpr int kVehicles = 6;
constexpr int kTriggers = 10;
using physcenes::comp;
using physcenes::json;
using physcenes::node;

json yardScene(int boxes) {
    json objects = json::array({wheelscenes::ground()});
    for (int k = 0; k < kVehicles; ++k)
        objects.push_back(wheelscenes::car("Car" + std::to_string(k), 6.0f * k - 15, 0.6f, -30));
    for (int i = 0; i < boxes; ++i) {
        float x, y, z;
        rawYardBoxPosition(i, x, y, z);
        objects.push_back(physcenes::box("Box" + std::to_string(i), {x, y, z}, {1, 1, 1}, 10, false,
                                         {comp("ConstantForce", {{"force", {0, 0.001f, 0}}})}));
    }
    for (int i = 0; i < kTriggers; ++i) {
        float x, y, z;
        rawYardTriggerPosition(i, x, y, z);
        objects.push_back(node("Zone" + std::to_string(i), {x, y, z},
                               {comp("BoxCollider", {{"size", {3, 2, 3}}, {"isTrigger", true}})}));
    }
    objects.push_back(node("Head", {0, 20, -10}, {comp("RigidBody", {{"isKinematic", true}})}));
    objects.push_back(node("Hook", {0, 20, -10},
                           {comp("RigidBody", {{"mass", 100}}), comp("SphereCollider", {{"radius", 0.15f}}),
                            comp("ConfigurableJoint", {{"connectedBody", "/Head"}, {"xMotion", "Locked"},
                                                       {"yMotion", "Limited"}, {"zMotion", "Locked"},
                                                       {"angularYMotion", "Locked"},
                                                       {"linearLimit.limit", 3}})}));
    objects.push_back(node("Load", {0, 15.8f, -10},
                           {comp("RigidBody", {{"mass", 1000}}),
                            comp("BoxCollider", {{"size", {1.5f, 1, 1.5f}}}),
                            comp("FixedJoint", {{"connectedBody", "/Hook"}})}));
    return physcenes::scene(objects, kH);
}

std::unique_ptr<Engine> yard(int boxes) {
    auto e = bench::physicsEngine("liftyard-bench-physics");
    if (!e->loadSceneJson(yardScene(boxes), "bench")) return nullptr;
    e->scene()->forEachNode([](Node& n) { // drive so that the vehicles never sleep
        if (auto* w = n.getComponent<WheelCollider>()) {
            bool rear = n.name[0] == 'R';
            w->motorTorque = rear ? 200 : 0;
            w->steerAngle = rear ? 0 : 5;
        }
    });
    e->scene()->findPath("/Hook")->getComponent<RigidBody>()->setVelocity({1, 0, 0});
    e->runFrames(50, kH);
    return e;
}

void BM_YardStepEngine(benchmark::State& state) {
    auto e = yard(int(state.range(0)));
    if (!e) {
        state.SkipWithError("the yard scene did not load");
        return;
    }
    for (auto _ : state) e->runFrames(1, kH);
    state.counters["bodies"] = double(state.range(0) + kVehicles + 3);
}
BENCHMARK(BM_YardStepEngine)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_YardStepRawBullet(benchmark::State& state) {
    PhysicsRawYard rest(int(state.range(0)), kTriggers, kH);
    WheelRawScene vehicles(kVehicles, kH);
    vehicles.drive(200, 0, 5);
    for (int i = 0; i < 50; ++i) rest.step(), vehicles.step();
    for (auto _ : state) {
        rest.step();
        vehicles.step();
    }
    state.counters["bodies"] = double(state.range(0) + kVehicles + 3);
}
BENCHMARK(BM_YardStepRawBullet)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ly
