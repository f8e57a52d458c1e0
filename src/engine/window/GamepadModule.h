#pragma once
// Gamepads through SDL's game-controller layer, plugged in and out at any time. Each frame the
// pads' sticks, triggers and buttons become the input's gamepad part through the layout of
// data/config/gamepad.json: driving axes, and the keys of the scene's bindings record.
#include <SDL.h>

#include <map>
#include <string>

#include "engine/core/Module.h"
#include "engine/window/GamepadLayout.h"
#include "platform/Object.h"

namespace ly {

class Component;
class InputState;

class GamepadModule : public Module {
public:
    GamepadModule();
    ~GamepadModule() override;
    const char* name() const override { return "gamepad"; }
    void sceneLoaded(Scene& s) override;
    void sceneUnloading(Scene&) override { record_ = nullptr; }
    void pollEvents(Engine& e) override;
    size_t connected() const { return pads_.size(); }

private:
    bool start(Engine& e);
    void plug(Engine& e);
    float value(SDL_GameController* pad, const GamepadControl& c) const; // -1..1, up and right +
    void feed(InputState& in);

    bool tried_ = false, ready_ = false;
    GamepadLayout layout_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    Ref<Component> record_; // the scene's keyboard bindings
};

} // namespace ly
