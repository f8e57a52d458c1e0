/*
 * Plays the clips of a controller's states on a node and the nodes below it. Each advance takes at
 * most one transition, moves the state's time on and hands the old and new times to pose, which
 * sets the nodes and fires the events between them. Starting is lazy: the first advance, setBool
 * or play copies the parameters and enters the default state. Disabling drops that start, so the
 * next use begins afresh.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiBinding.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/ui/UiRect.h"

namespace ly {

namespace {

// A positive duration wins; otherwise the clip ends at its latest key. Only the last key of each
// track is looked at, so keys must be in time order.
float clipLength(const AnimationClip& c) {
    if (c.duration > 0) return c.duration;
    float end = 0;
    for (auto& t : c.tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    return end;
}

// The track's value at time t: linear between keys, held outside them.
void sample(const AnimationTrack& tr, float t, float out[2]) {
    const auto& k = tr.keys;
    if (k.empty()) return;
    if (t <= k.front().time) { out[0] = k.front().value[0]; out[1] = k.front().value[1]; return; }
    if (t >= k.back().time) { out[0] = k.back().value[0]; out[1] = k.back().value[1]; return; }
    // The checks above leave t strictly between the first and last key, so both neighbours exist.
    // With keys at 0 (value 0) and 2 (value 10), t = 0.5 gives f = 0.25 and the value 2.5.
    auto hi = std::upper_bound(k.begin(), k.end(), t,
                               [](float v, const AnimationKey& key) { return v < key.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0 ? (t - lo->time) / span : 1;
    for (int i = 0; i < 2; ++i) out[i] = lo->value[i] + (hi->value[i] - lo->value[i]) * f;
}

// Position and scale keep the node's z. Alpha has no effect on a node without a UiRect, and
// rotation turns about z by the first component alone.
void apply(Node& n, AnimationTrack::Property p, const float v[2]) {
    switch (p) {
    case AnimationTrack::Property::Position:
        if (auto* r = n.getComponent<UiRect>()) r->setPosition({v[0], v[1]});
        else n.setLocalPosition({v[0], v[1], n.localPosition().z});
        break;
    case AnimationTrack::Property::Scale:
        n.setLocalScale({v[0], v[1], n.localScale().z});
        break;
    case AnimationTrack::Property::Alpha:
        if (auto* r = n.getComponent<UiRect>()) r->alpha = v[0];
        break;
    case AnimationTrack::Property::Rotation:
        n.setLocalRotation(Quat::euler(0, 0, v[0]));
        break;
    }
}

} // namespace

void Animator::registerType(TypeRegistry& r) {
    LY_TYPE(r, Animator)
        LY_FIELD(controller, Required)
        LY_FIELDS(unscaledTime, speed)
        .state("state", &Animator::stateName_)
        .state("stateTime", &Animator::stateTime_)
        .state("parametersOn", &Animator::parametersOn_)
        LY_METHOD(play);
}

void Animator::ensureStarted() {
    if (started_) return;
    // Set before entering the state: an event at time 0 may call back into play or setBool, which
    // would otherwise start the animator again.
    started_ = true;
    params_.clear();
    state_ = -1;
    stateName_.clear();
    if (const AnimatorController* c = controller.get()) {
        // A copy, so setBool changes this animator's values and leaves the controller's defaults
        // alone.
        params_ = c->parameters;
        enter(c->findState(c->defaultState));
    }
    // Built after enter, since events fired there may already have changed parameters.
    parametersOn_.clear();
    for (auto& [n, v] : params_)
        if (v) parametersOn_.push_back(n);
}

void Animator::setBool(const std::string& name, bool value) {
    ensureStarted();
    auto it = std::find_if(params_.begin(), params_.end(), [&](auto& p) { return p.first == name; });
    if (it == params_.end()) {
        Log::line(node().path() + " [Animator]: no parameter \"" + name + "\"; added");
        params_.push_back({name, value});
    } else {
        it->second = value;
    }
    // Erasing first keeps a name from being listed twice when it is set to true repeatedly.
    std::erase(parametersOn_, name);
    if (value) parametersOn_.push_back(name);
}

bool Animator::getBool(const std::string& name) const {
    // Before the start the controller's defaults answer, so a read does not start the animator.
    if (!started_) {
        if (const AnimatorController* c = controller.get())
            for (auto& [n, v] : c->parameters)
                if (n == name) return v;
        return false;
    }
    for (auto& [n, v] : params_)
        if (n == name) return v;
    return false;
}

void Animator::play(const std::string& stateName) {
    ensureStarted();
    // Asking for the current state lets it run on instead of restarting it.
    if (stateName == stateName_) return;
    const AnimatorController* c = controller.get();
    int i = c ? c->findState(stateName) : -1;
    if (i < 0) {
        Log::line(node().path() + " [Animator]: no state \"" + stateName + "\"");
        return;
    }
    enter(i);
}

void Animator::enter(int state) {
    state_ = state;
    const AnimatorController* c = controller.get();
    stateName_ = (c && state >= 0) ? c->states[size_t(state)].name : std::string();
    stateTime_ = 0;
    posing_ = true;
    pose(-1, 0); // the clip's first pose, and events at time 0
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (auto& [name, want] : t.when)
        if (getBool(name) != want) return false;
    return true;
}

void Animator::advance(float dt) {
    ensureStarted();
    const AnimatorController* c = controller.get();
    if (!c) return;
    // Order is priority: the first transition that holds and whose target exists is taken.
    for (auto& t : c->transitions) {
        // A "*" transition skips its own target; otherwise it would re-enter that state on every
        // advance while its conditions hold.
        bool fromHere = t.from == "*" ? t.to != stateName_ : t.from == stateName_;
        if (!fromHere || !conditionsHold(t)) continue;
        if (t.exitTime >= 0 && state_ >= 0) {
            float len = clipLength(c->states[size_t(state_)].clip);
            // exitTime is a fraction of the clip: 0.5 of a 2-second clip waits until 1 second.
            // stateTime_ is not wrapped for loops, so 1.5 means one and a half rounds. A negative
            // value means no wait.
            if (len > 0 && stateTime_ < t.exitTime * len) continue;
        }
        int to = c->findState(t.to);
        if (to >= 0) {
            enter(to);
            break;
        }
    }
    if (state_ < 0) return;
    float before = stateTime_;
    // A state entered just above also receives this step; it starts from 0, and events at 0 do not
    // fire twice because the window excludes its start.
    stateTime_ += dt * speed * c->states[size_t(state_)].speed;
    pose(before, stateTime_);
}

void Animator::pose(float fromTime, float toTime) {
    const AnimatorController* c = controller.get();
    if (!c || state_ < 0) return;
    const AnimationClip& clip = c->states[size_t(state_)].clip;
    float len = clipLength(clip);
    float t = toTime;
    if (clip.loop && len > 0) {
        t = std::fmod(toTime, len);
    } else if (toTime >= len) {
        if (!posing_) return; // already holding the last pose; leave the nodes to others
        // The step that reaches the end still sets the last pose and fires its events; later steps
        // return above until enter sets the flag again.
        posing_ = false;
        t = len;
    }
    for (auto& tr : clip.tracks) {
        Node* n = tr.path.empty() ? &node() : node().find(tr.path);
        if (!n) continue;
        float v[2] = {0, 0};
        sample(tr, t, v);
        apply(*n, tr.property, v);
    }
    // Events whose time the clip passed since the last pose (once per loop for looping clips).
    float a = fromTime, b = toTime;
    // Only the start is wrapped, so the window may run past the end. In a 1-second loop, going
    // from 0.9 to 1.1 catches an event at 0.05, because 0.05 + 1 lies inside. Entry passes -1,
    // which must stay unwrapped to include time 0.
    if (clip.loop && len > 0 && fromTime >= 0) {
        a = std::fmod(fromTime, len);
        b = a + (toTime - fromTime);
    }
    for (auto& ev : clip.events) {
        bool passed = (ev.time > a && ev.time <= b) ||
                      (clip.loop && len > 0 && ev.time + len > a && ev.time + len <= b);
        if (!passed) continue;
        Node* n = ev.path.empty() ? &node() : node().find(ev.path);
        if (n) UiBinding::callWithText(*this, n, ev.call, ev.arg);
    }
}

void Animator::onDisable() { started_ = false; }

} // namespace ly
