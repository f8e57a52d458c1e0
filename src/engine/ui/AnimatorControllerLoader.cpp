/*
 * Turns JSON text into a controller of parameters, states with clips, and transitions. Small
 * helpers convert one piece each and throw at the first problem; parse catches that, puts the
 * message in its error argument and returns null, so callers see no exception and no half-built
 * controller. States are read before the default state and the transitions, whose names are
 * checked against them.
 */
#include "engine/ui/AnimatorControllerLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonText.h"
#include "platform/Asset.h"

namespace ly {

namespace {

using json = nlohmann::json;

// Being noreturn lets propertyOf end in a call to it without returning a value.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// A finite number, or the load fails ("1e39" would be an infinite time).
float num(const json& v) {
    float f = 0;
    if (!jsonFloat(v, f)) fail("expected a finite number, got " + describeJson(v));
    return f;
}
float numOr(const json& j, const char* key, float fallback) {
    // The fallback covers a missing key only; a value that is present but not a finite number
    // fails the load.
    return j.is_object() && j.contains(key) ? num(j[key]) : fallback;
}

AnimationTrack::Property propertyOf(const std::string& s) {
    if (s == "position") return AnimationTrack::Property::Position;
    if (s == "scale") return AnimationTrack::Property::Scale;
    if (s == "alpha") return AnimationTrack::Property::Alpha;
    if (s == "rotation") return AnimationTrack::Property::Rotation;
    fail("unknown property \"" + s + "\" (position, scale, alpha, rotation)");
}

// For a scale, [0.5, 2] gives (2, 2) at half a second, and [0.5, [1, 2]] gives (1, 2).
AnimationKey keyOf(const json& k, AnimationTrack::Property p) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) fail("a key is [time, value]");
    AnimationKey key;
    key.time = num(k[0]);
    const json& v = k[1];
    if (v.is_number()) {
        key.value[0] = key.value[1] = num(v); // a uniform scale, or alpha, or an angle
    } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        key.value[0] = num(v[0]);
        key.value[1] = num(v[1]);
    } else {
        fail("a key value is a number or [x, y]");
    }
    // A lone number was accepted above for every property, but it would put x and y at the same
    // value, so positions must spell out both.
    if (p == AnimationTrack::Property::Position && !v.is_array()) fail("a position key is [x, y]");
    return key;
}

AnimationClip clipOf(const json& j) {
    AnimationClip c;
    // Zero stands for "not given": the animator then takes the time of the latest key as the
    // length.
    c.duration = numOr(j, "duration", 0.0f);
    c.loop = j.value("loop", false);
    for (const json& t : j.value("tracks", json::array())) {
        AnimationTrack tr;
        tr.path = t.value("path", "");
        // A missing property becomes an empty name, which propertyOf rejects, so each track has to
        // state one.
        tr.property = propertyOf(t.value("property", ""));
        for (const json& k : t.value("keys", json::array())) tr.keys.push_back(keyOf(k, tr.property));
        // Sampling searches the keys by time and needs them sorted. The stable sort keeps keys of
        // equal time in file order, so two of them make a jump from the first value to the second.
        std::stable_sort(tr.keys.begin(), tr.keys.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
        c.tracks.push_back(std::move(tr));
    }
    // Events stay in file order; the animator tests each one against the time window, so they need
    // no sorting.
    for (const json& e : j.value("events", json::array()))
        c.events.push_back({numOr(e, "time", 0.0f), e.value("path", ""), e.value("call", ""),
                            e.value("arg", "")});
    return c;
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorControllerLoader::parse(const std::string& text,
                                                                    std::string& error) {
    try {
        json j;
        // The parser's own reason goes through fail, so it reaches the caller like any other
        // problem.
        if (std::string why; !parseJson(text, j, why)) fail(why);
        auto c = std::make_shared<AnimatorController>();
        // A named copy, because items() refers to the object it is called on, and a temporary
        // would be gone before the loop ran. The same goes for "when" below.
        const json params = j.value("parameters", json::object());
        for (auto& [name, v] : params.items()) {
            if (!v.is_boolean()) fail("parameter \"" + name + "\" must be true or false");
            c->parameters.push_back({name, v.get<bool>()});
        }
        for (const json& s : j.value("states", json::array())) {
            AnimatorState st;
            st.name = s.value("name", "");
            if (st.name.empty()) fail("a state needs a name");
            st.speed = numOr(s, "speed", 1.0f);
            if (s.contains("clip")) st.clip = clipOf(s["clip"]);
            c->states.push_back(std::move(st));
        }
        // Without an explicit default the first state in the file is used.
        c->defaultState = j.value("defaultState", c->states.empty() ? "" : c->states[0].name);
        // A controller with no states passes; the animator then finds no state to enter.
        if (!c->states.empty() && c->findState(c->defaultState) < 0)
            fail("default state \"" + c->defaultState + "\" does not exist");
        for (const json& t : j.value("transitions", json::array())) {
            AnimatorTransition tr;
            tr.from = t.value("from", "*");
            tr.to = t.value("to", "");
            // A missing target fails here too, since it reads as an empty name and states must
            // have one.
            if (c->findState(tr.to) < 0) fail("transition to unknown state \"" + tr.to + "\"");
            if (tr.from != "*" && c->findState(tr.from) < 0)
                fail("transition from unknown state \"" + tr.from + "\"");
            const json when = t.value("when", json::object());
            for (auto& [name, v] : when.items()) {
                if (!v.is_boolean()) fail("condition \"" + name + "\" must be true or false");
                tr.when.push_back({name, v.get<bool>()});
            }
            // A negative exit time tells the animator not to wait for the clip.
            tr.exitTime = numOr(t, "exitTime", -1.0f);
            c->transitions.push_back(std::move(tr));
        }
        return c;
    } catch (const std::exception& e) {
        // Catches the JSON library's type errors, such as text where "loop" needs true or false,
        // along with those thrown by fail.
        error = e.what();
        return nullptr;
    }
}

std::shared_ptr<void> AnimatorControllerLoader::load(const std::string& path, std::string& error) {
    std::string text;
    if (!readDataFile(path, text)) {
        error = "cannot read " + path;
        return nullptr;
    }
    // The conversion to shared_ptr<void> keeps the deleter of the real type, so the controller is
    // still destroyed properly.
    return parse(text, error);
}

} // namespace ly
