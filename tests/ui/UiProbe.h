/*
 * Collects pointer events and method calls from all probes into one list of strings, in the order
 * they happen, so that a test can compare whole sequences. Each entry starts with the probe's
 * label, and the methods are registered by name so that scene JSON can bind to them.
 */
#pragma once
// A behaviour that writes down what the UI did to it: pointer events and bound calls.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflect.h"

namespace ly::test {

class UiProbe : public Behaviour {
public:
    std::string label;

    // The list lives as long as the program and keeps entries across games, so a test has to clear
    // it first.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    void note(const std::string& s) { journal().push_back(label + ":" + s); }

    void onPointerPress(const PointerEvent& e) override { note("press" + std::to_string(e.pointerId)); }
    void onPointerDrag(const PointerEvent& e) override { note("drag" + std::to_string(e.pointerId)); }
    void onPointerRelease(const PointerEvent& e) override { note("release" + std::to_string(e.pointerId)); }

    void hold() { note("hold"); }
    void say(std::string s) { note("say " + s); }
    void flag(bool b) { note(b ? "flag true" : "flag false"); }
    void count(int i) { note("count " + std::to_string(i)); }
    // to_string writes six decimals, so 1 is noted as "amount 1.000000".
    void amount(float f) { note("amount " + std::to_string(f)); }

    static void registerType(TypeRegistry& r) {
        r.add<UiProbe>("UiProbe")
            .field("label", &UiProbe::label)
            .method("hold", &UiProbe::hold)
            .method("say", &UiProbe::say)
            .method("flag", &UiProbe::flag)
            .method("count", &UiProbe::count)
            .method("amount", &UiProbe::amount);
    }
};

/// Loads a scene written as JSON text.
template <class Game> void loadText(Game& g, const char* text) { g.load(std::string(text)); }

// The registry is global, so the flag keeps later fixtures from registering the type again.
inline void registerUiTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    UiProbe::registerType(TypeRegistry::global());
}

} // namespace ly::test
