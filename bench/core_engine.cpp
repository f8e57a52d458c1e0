// The engine core's costs: hook dispatch, scene loading and stored-setting writes.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <filesystem>

#include "app/GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "platform/Reflect.h"

using namespace ly;
namespace fs = std::filesystem;

namespace {

// Times hook dispatch, scene loading and settings writes apart from one another. The behaviour
// here only counts its calls, so a frame's time is almost all dispatch. makeEngine registers it on
// an engine without the standard modules, bigScene builds JSON that puts one on each object, and
// the first two benchmarks load that JSON. The settings benchmark uses no engine, just a store in
// a temporary directory.
class Ticker : public Behaviour {
public:
    int ticks = 0;
    float speed = 1;
    Vec3 offset;
    std::string label;
    void onFrame() override { ++ticks; }
    void onAfterFrame() override { ++ticks; }
    void onPhysicsStep() override { ++ticks; }
    static void registerType(TypeRegistry& r) {
        r.add<Ticker>("BenchTicker")
            .field("speed", &Ticker::speed)
            .field("offset", &Ticker::offset)
            .field("label", &Ticker::label)
            .state("ticks", &Ticker::ticks);
    }
};

std::unique_ptr<Engine> makeEngine(const std::string& storeName) {
    auto e = bench::quietEngine(storeName, nullptr);
    // Must come before any scene is loaded, since the scene JSON refers to the behaviour by its
    // registered name.
    Ticker::registerType(TypeRegistry::global());
    return e;
}

nlohmann::json bigScene(int objects) {
    nlohmann::json roots = nlohmann::json::array();
    // Each group is one root plus nine children, so objects should be a multiple of ten: 10000
    // gives 1000 groups, while 25 would give only 20 objects.
    for (int g = 0; g < objects / 10; ++g) {
        nlohmann::json group = {{"name", "G" + std::to_string(g)}, {"position", {g, 0, 0}}};
        nlohmann::json kids = nlohmann::json::array();
        for (int i = 0; i < 9; ++i)
            kids.push_back({{"name", "N" + std::to_string(i)},
                            {"position", {0, i, 0}},
                            {"rotation", {0, i * 10, 0}},
                            {"components",
                             {{{"type", "BenchTicker"}, {"speed", i}, {"offset", {1, 2, 3}}, {"label", "x"}}}}});
        group["children"] = kids;
        group["components"] = {{{"type", "BenchTicker"}}};
        roots.push_back(group);
    }
    return {{"objects", roots}};
}

std::string tempStore(const char* name) {
    auto p = fs::temp_directory_path() / name;
    fs::remove_all(p);
    return p.string();
}

void FrameDispatch10k(benchmark::State& state) {
    auto engine = makeEngine("liftyard-bench-frame");
    engine->loadSceneJson(bigScene(10000), "bench");
    engine->frame(0.02f); // first-frame hooks
    for (auto _ : state) engine->frame(0.02f); // one physics step: three hooks per behaviour
    // Seconds per hook call, printed with an SI prefix (e.g. "20n" = 20 ns).
    state.counters["per_hook"] = benchmark::Counter(
        double(state.iterations()) * 3 * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameDispatch10k)->Unit(benchmark::kMillisecond);

void LoadScene5k(benchmark::State& state) {
    auto engine = makeEngine("liftyard-bench-load");
    std::string text = bigScene(5000).dump();
    // The text is made once outside the loop, but parsing it is timed along with the load. From
    // the second iteration on, the engine already holds the scene of the previous load.
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text);
        bool ok = engine->loadSceneJson(doc, "bench");
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(LoadScene5k)->Unit(benchmark::kMillisecond);

void SettingsWrites100k(benchmark::State& state) {
    std::string dir = tempStore("liftyard-bench-settings");
    for (auto _ : state) {
        // Opening the store, the flush and the destructor all count. The directory is emptied only
        // before the loop, so later iterations write keys that are already there.
        SettingsStore s(dir, [](const std::string&) {});
        for (int i = 0; i < 100000; ++i) s.setInt("key" + std::to_string(i), i);
        s.flush();
    }
}
BENCHMARK(SettingsWrites100k)->Unit(benchmark::kMillisecond);

} // namespace
