// The outside-service providers on the menu: what a whole frame of the menu costs with its banner,
// start counter and messaging registration, and beside it what one analytics event costs (a
// durable insert into the queue table and the trim to its limit).
#include <benchmark/benchmark.h>

#include "BenchEngine.h"
#include "engine/services/LocalAnalytics.h"

namespace {

void BM_MenuFrameWithServices(benchmark::State& state) {
    ly::ModuleChoice all;
    auto e = ly::bench::quietEngine("liftyard-bench-services", &all);
    e->loadBuildList();
    e->loadScene("menu");
    e->runFrames(120, 1.0f / 60); // the banner has loaded, the token arrived
    for (auto _ : state) e->frame(1.0f / 60);
}
BENCHMARK(BM_MenuFrameWithServices)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsEvent(benchmark::State& state) {
    ly::ModuleChoice all;
    auto e = ly::bench::quietEngine("liftyard-bench-services", &all);
    e->loadBuildList();
    e->loadScene("menu");
    auto* analytics = e->module<ly::LocalAnalytics>();
    for (auto _ : state) analytics->logEvent("Bolum_bench");
}
BENCHMARK(BM_AnalyticsEvent)->Unit(benchmark::kMicrosecond);

} // namespace
