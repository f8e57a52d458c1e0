// One frame of a yard — six four-wheel vehicles driving, a hook pendulum with a fixed-jointed
// load, ten trigger volumes and 50 / 500 / 5000 one-metre boxes on a static ground — through the
// whole engine (scene, behaviours, physics, UI and audio modules), with the boxes kept awake or
// left to fall asleep; and, in the same run, the same bodies and constraints in bare Bullet
// worlds. The ratio of the two is what our layer adds; the box counts show how a frame grows
// with what rests.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <memory>

#include "engine/physics/PhysicsRawYard.h"
#include "engine/physics/WheelRawScene.h"
#include "physics/PhysicsScenes.h"
#include "physics/WheelScenes.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"

namespace ly {
namespace {

constexpr float kH = 0.02f;
constexpr int kVehicles = 6;
constexpr int kTriggers = 10;
constexpr int kSettleFrames = 200; // boxes at rest fall asleep after two seconds
// Every case measures the same frames of the same play: the hook's swing dies out and it falls
// asleep after a while, so a case allowed more frames would be timed on a cheaper yard.
constexpr int kFramesAsleep = 3000;
constexpr int kFramesAwake = 200;
using physcenes::comp;
using physcenes::json;
using physcenes::node;

json yardScene(int boxes, bool awake) {
    json objects = json::array({wheelscenes::ground()});
    objects.push_back(node("Camera", {0, 12, -45}, {comp("Camera"), comp("AudioSource", {{"loop", true}})}));
    for (int k = 0; k < kVehicles; ++k)
        objects.push_back(wheelscenes::car("Car" + std::to_string(k), 6.0f * k - 15, 0.6f, -30));
    for (int i = 0; i < boxes; ++i) {
        float x, y, z;
        rawYardBoxPosition(i, x, y, z);
        json extra = awake ? json::array({comp("ConstantForce", {{"force", {0, 0.001f, 0}}})}) : json::array();
        objects.push_back(physcenes::box("Box" + std::to_string(i), {x, y, z}, {1, 1, 1}, 10, false, extra));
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

std::unique_ptr<Engine> yard(int boxes, bool awake) {
    auto e = bench::quietEngine("liftyard-bench-yard", &bench::allModules());
    if (!e->loadSceneJson(yardScene(boxes, awake), "bench")) return nullptr;
    e->scene()->forEachNode([](Node& n) { // drive so that the vehicles never sleep
        if (auto* w = n.getComponent<WheelCollider>()) {
            bool rear = n.name[0] == 'R';
            w->motorTorque = rear ? 200 : 0;
            w->steerAngle = rear ? 0 : 5;
        }
    });
    e->scene()->findPath("/Hook")->getComponent<RigidBody>()->setVelocity({1, 0, 0});
    e->runFrames(kSettleFrames, kH);
    return e;
}

int sleepingBoxes(Engine& e) {
    int n = 0;
    e.scene()->forEachNode([&](Node& x) {
        if (x.name.rfind("Box", 0) == 0) n += x.getComponent<RigidBody>()->isSleeping();
    });
    return n;
}

// Args: boxes, awake (1) or asleep (0).
void BM_YardFrameEngine(benchmark::State& state) {
    bool awake = state.range(1) != 0;
    auto e = yard(int(state.range(0)), awake);
    if (!e) {
        state.SkipWithError("the yard scene did not load");
        return;
    }
    for (auto _ : state) e->runFrames(1, kH);
    state.counters["asleep"] = double(sleepingBoxes(*e));
}

void BM_YardFrameRawBullet(benchmark::State& state) {
    bool awake = state.range(1) != 0;
    PhysicsRawYard rest(int(state.range(0)), kTriggers, kH, awake);
    WheelRawScene vehicles(kVehicles, kH);
    vehicles.drive(200, 0, 5);
    for (int i = 0; i < kSettleFrames; ++i) rest.step(), vehicles.step();
    for (auto _ : state) {
        rest.step();
        vehicles.step();
    }
    state.counters["asleep"] = double(rest.sleepingBoxes());
}

template <bool Awake>
void yardArgs(benchmark::internal::Benchmark* b) {
    for (int boxes : {50, 500, 5000}) b->Args({boxes, Awake});
    b->ArgNames({"boxes", "awake"})->Iterations(Awake ? kFramesAwake : kFramesAsleep)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_YardFrameEngine)->Apply(yardArgs<false>);
BENCHMARK(BM_YardFrameEngine)->Apply(yardArgs<true>);
BENCHMARK(BM_YardFrameRawBullet)->Apply(yardArgs<false>);
BENCHMARK(BM_YardFrameRawBullet)->Apply(yardArgs<true>);

} // namespace
} // namespace ly
