/*
 * Gathers raw key, mouse and pointer events between frames, and beginFrame turns them into a state
 * that holds still for the whole frame. Events fed after beginFrame therefore show one frame
 * later, and gamepad keys must be set before it. Named axis values are the exception: axis reads
 * them directly, so a change shows at once.
 */
#include "engine/core/InputState.h"

#include <algorithm>

namespace ly {

namespace {
const char* const kKeyNames[] = {
#define LY_KEY_NAME(k) #k,
    LY_KEYS(LY_KEY_NAME)
#undef LY_KEY_NAME
};
constexpr float kAxisSensitivity = 3; // units per second toward a held key's value
constexpr float kAxisGravity = 3;     // units per second back to rest

// With value -0.5, target 1 and dt 0.1, the value first snaps to 0 and then moves to 0.3.
float ramp(float value, float target, float dt) {
    if (target != 0) {
        if (value != 0 && (value > 0) != (target > 0)) value = 0; // reversing snaps through zero
        return moveTowards(value, target, kAxisSensitivity * dt);
    }
    return moveTowards(value, 0, kAxisGravity * dt);
}
} // namespace

const char* Input::keyName(Key k) {
    size_t i = size_t(k);
    return i < size_t(Key::Count) ? kKeyNames[i] : "None";
}

Key Input::keyFromName(std::string_view name) {
    for (size_t i = 0; i < size_t(Key::Count); ++i)
        if (name == kKeyNames[i]) return Key(i);
    return Key::Count;
}

// Only a change from up to down counts as a press, so keyboard auto-repeat adds none. The guard
// also keeps the index inside the arrays.
void InputState::keyDown(Key k) {
    if (k >= Key::Count || k == Key::None) return;
    if (!down_[size_t(k)]) wentDown_[size_t(k)] = true;
    down_[size_t(k)] = true;
}

void InputState::keyUp(Key k) {
    if (k >= Key::Count || k == Key::None) return;
    if (down_[size_t(k)]) wentUp_[size_t(k)] = true;
    down_[size_t(k)] = false;
}

float InputState::virtualAxis(const std::string& name) const {
    auto it = virtualAxes_.find(name);
    return it == virtualAxes_.end() ? 0.0f : it->second;
}

void InputState::pointerDown(int id, Vec2 pos) { pendingPointers_.push_back({id, pos, 0}); }
void InputState::pointerMove(int id, Vec2 pos) { pendingPointers_.push_back({id, pos, 1}); }
void InputState::pointerUp(int id, Vec2 pos) { pendingPointers_.push_back({id, pos, 2}); }

void InputState::setPadKeys(const std::vector<Key>& held) {
    // Each call replaces the whole set, so a key missing from held counts as let go.
    padDown_.fill(false);
    for (Key k : held)
        if (k < Key::Count && k != Key::None) padDown_[size_t(k)] = true;
}

void InputState::beginFrame(float dt) {
    // held_ still has last frame's value when the pad press is worked out, so it must be
    // overwritten last.
    for (size_t i = 0; i < N; ++i) {
        // A key held by the keyboard and a gamepad at once goes down and up only once.
        bool padPress = padDown_[i] && !padWasDown_[i] && !down_[i] && !held_[i];
        bool padRelease = !padDown_[i] && padWasDown_[i] && !down_[i];
        pressed_[i] = wentDown_[i] || padPress;
        // Letting go on the keyboard is no release while the gamepad still holds the key.
        released_[i] = (wentUp_[i] && !padDown_[i]) || padRelease;
        // A key that went down and up between frames is pressed and released, not held.
        held_[i] = down_[i] || padDown_[i];
    }
    padWasDown_ = padDown_;
    wentDown_.fill(false);
    wentUp_.fill(false);

    auto h = [&](Key k) { return held_[size_t(k)] ? 1.0f : 0.0f; };
    // Right and D together count as 1, not 2, and opposite keys cancel to 0.
    float hx = std::clamp(h(Key::Right) + h(Key::D), 0.0f, 1.0f) -
               std::clamp(h(Key::Left) + h(Key::A), 0.0f, 1.0f);
    float vy = std::clamp(h(Key::Up) + h(Key::W), 0.0f, 1.0f) -
               std::clamp(h(Key::Down) + h(Key::S), 0.0f, 1.0f);
    horizontal_ = ramp(horizontal_, hx, dt);
    vertical_ = ramp(vertical_, vy, dt);

    mouseDelta_ = pendingMouse_;
    pendingMouse_ = {};
    wheel_ = pendingWheel_;
    pendingWheel_ = 0;

    // A lifted pointer stays listed for one frame so that its release can be seen. Dropping it
    // here is also why releasedThisFrame needs no reset below.
    std::erase_if(pointers_, [](const PointerState& p) { return !p.down; });
    for (auto& p : pointers_) {
        p.pressedThisFrame = false;
        p.delta = {};
    }
    for (auto& e : pendingPointers_) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const PointerState& p) { return p.id == e.id; });
        if (e.what == 0) {
            if (it == pointers_.end()) it = pointers_.insert(pointers_.end(), PointerState{});
            *it = PointerState{e.id, e.pos, true, true, false, {}, e.pos};
        } else if (it != pointers_.end()) {
            // Moves add up within a frame: from x 10 to 12 to 15 gives a delta of 5.
            it->delta += e.pos - it->position;
            it->position = e.pos;
            if (e.what == 2) {
                it->down = false;
                it->releasedThisFrame = true;
            }
        }
        // A mouse moving with no button down has no entry in pointers_, yet it still updates the
        // position here.
        if (e.id == 0 || pointers_.size() <= 1) pointerPos_ = e.pos;
    }
    pendingPointers_.clear();
}

float InputState::axis(std::string_view name) const {
    auto it = virtualAxes_.find(name);
    float v = it == virtualAxes_.end() ? 0.0f : it->second;
    // The gamepad's share is added to the virtual one. Only Horizontal and Vertical are clamped
    // afterwards.
    if (auto pad = padAxes_.find(name); pad != padAxes_.end()) v += pad->second;
    if (name == "Horizontal") return std::clamp(horizontal_ + v, -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(vertical_ + v, -1.0f, 1.0f);
    if (name == "Mouse X") return mouseDelta_.x * 0.1f + v;
    if (name == "Mouse Y") return mouseDelta_.y * 0.1f + v;
    if (name == "Mouse ScrollWheel") return wheel_ * 0.1f + v;
    return v;
}

std::vector<std::string> InputState::heldKeyNames() const {
    std::vector<std::string> out;
    for (size_t i = 1; i < N; ++i)
        if (held_[i]) out.push_back(kKeyNames[i]);
    return out;
}

} // namespace ly
