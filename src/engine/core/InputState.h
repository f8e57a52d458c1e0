#pragma once
/// The keyboard, axis and pointer state of one frame, fed by the window or a scripted player.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

namespace ly {

struct PointerState {
    int id = 0;
    Vec2 position;
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vec2 delta;
    Vec2 pressPosition;
};

class InputState {
public:
    // Raw feeds, between frames.
    void keyDown(Key k);
    void keyUp(Key k);
    void mouseMove(Vec2 delta) { pendingMouse_ += delta; }
    void wheel(float notches) { pendingWheel_ += notches; }
    void setVirtualAxis(const std::string& name, float v) { virtualAxes_[name] = v; }
    float virtualAxis(const std::string& name) const;
    /// Pointer (mouse id 0, fingers 1..) at a canvas position.
    void pointerDown(int id, Vec2 pos);
    void pointerMove(int id, Vec2 pos);
    void pointerUp(int id, Vec2 pos);

    /// A gamepad's part, given before each frame: the keys it holds (pressed and released edges
    /// follow from one frame to the next) and its share of named axes (added, unramped).
    void setPadKeys(const std::vector<Key>& held);
    void setPadAxis(const std::string& name, float v) { padAxes_[name] = v; }

    /// Fixes this frame's state: pressed/released edges, axis ramps over dt (real seconds).
    void beginFrame(float dt);

    bool held(Key k) const { return held_[size_t(k)]; }
    bool pressed(Key k) const { return pressed_[size_t(k)]; }
    bool released(Key k) const { return released_[size_t(k)]; }
    float axis(std::string_view name) const;
    const std::vector<PointerState>& pointers() const { return pointers_; }
    Vec2 pointerPosition() const { return pointerPos_; }
    bool pointerLocked = false;
    bool pointerVisible = true;
    /// Held keys by name (for the dump).
    std::vector<std::string> heldKeyNames() const;

private:
    static constexpr size_t N = size_t(Key::Count);
    std::array<bool, N> down_{};        // current raw state
    std::array<bool, N> wentDown_{};    // went down since the last frame
    std::array<bool, N> wentUp_{};      // went up since the last frame
    std::array<bool, N> held_{}, pressed_{}, released_{};
    std::array<bool, N> padDown_{}, padWasDown_{};
    std::map<std::string, float, std::less<>> padAxes_;
    float horizontal_ = 0, vertical_ = 0;
    Vec2 pendingMouse_, mouseDelta_;
    float pendingWheel_ = 0, wheel_ = 0;
    std::map<std::string, float, std::less<>> virtualAxes_;
    struct PendingPointer { int id; Vec2 pos; int what; };
    std::vector<PendingPointer> pendingPointers_;
    std::vector<PointerState> pointers_;
    Vec2 pointerPos_;
};

} // namespace ly
