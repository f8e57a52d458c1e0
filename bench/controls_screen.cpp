// The controls screen open over the main menu, in each language: a whole frame of the engine
// (every headless module, the menu's scene behind it) plus drawing the canvas (software GL), and
// beside it the look-ups alone that show the canvas's words in the player's language.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiModule.h"
#include "platform/Language.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/ui/Text.h"
#include "ui/GlCanvas.h"

using namespace ly;

namespace {
const char* const kLanguages[] = {"tr", "en"};

std::unique_ptr<Engine> menuWithControlsOpen(int language) {
    auto e = bench::quietEngine("liftyard-bench-controls", &bench::allModules());
    e->settings().setString("language", kLanguages[language]);
    if (!e->loadScene("Giris")) return nullptr;
    Node* panel = e->scene()->findPath("/Menu/ControlsPanel");
    for (size_t i = 0; panel && i < panel->componentCount(); ++i)
        invokeMethod(panel->component(i), "open");
    e->frame(1.0f / 60);
    return e;
}

void ControlsScreenFrame(benchmark::State& state) {
    ly::test::GlCanvas gl(1280, 720);
    auto e = menuWithControlsOpen(int(state.range(0)));
    if (!gl.ok() || !e) {
        state.SkipWithError("no GL context or no menu");
        return;
    }
    auto* ui = e->module<UiModule>();
    for (auto _ : state) {
        e->frame(1.0f / 60);
        gl.clear(0, 0, 0);
        ui->renderOverlay(*e->scene(), 1280, 720);
        glFinish();
    }
    state.SetLabel(kLanguages[state.range(0)]);
    state.counters["elements"] = double(ui->drawList().size());
}
BENCHMARK(ControlsScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void TranslateScreenTexts(benchmark::State& state) {
    auto e = menuWithControlsOpen(int(state.range(0)));
    std::vector<std::string> texts;
    e->scene()->forEachNode([&](Node& n) {
        if (auto* t = n.getComponent<Text>()) texts.push_back(t->text);
    });
    for (auto _ : state)
        for (auto& t : texts) benchmark::DoNotOptimize(Language::translate(t));
    state.SetLabel(kLanguages[state.range(0)]);
    state.counters["texts"] = double(texts.size());
}
BENCHMARK(TranslateScreenTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace
