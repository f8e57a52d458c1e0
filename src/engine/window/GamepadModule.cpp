/*
 * Opens the game controllers SDL reports and turns their state into pad keys and pad axes on each
 * poll. The first poll loads the layout and starts SDL's controller layer. Once that has
 * succeeded, a poll first brings the set of open pads up to date and then reads them. Keys are
 * looked up by binding name in a component found at scene load, so a scene without one still gets
 * axes but no keys.
 */
#include "engine/window/GamepadModule.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "platform/Asset.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

GamepadModule::GamepadModule() = default;

// Pads are closed while the controller layer is still up, and the layer is quit only if start got
// it running.
GamepadModule::~GamepadModule() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadModule::sceneLoaded(Scene& s) {
    record_ = nullptr;
    const TypeInfo* t = TypeRegistry::global().find("KeyController");
    s.forEachNode([&](Node& n) {
        for (size_t i = 0; t && !record_ && i < n.componentCount(); ++i)
            if (n.component(i)->type() == t) record_ = n.component(i);
    });
}

bool GamepadModule::start(Engine& e) {
    // Set before anything can fail, so a bad layout is logged once and not retried on every poll.
    tried_ = true;
    std::string error;
    if (!layout_.load(dataPath("config/gamepad.json"), error)) {
        e.log("Gamepad: no layout, gamepads are off: " + error);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        e.log(std::string("Gamepad: SDL's game-controller layer is unavailable: ") + SDL_GetError());
        return false;
    }
    return ready_ = true;
}

// Opens pads that came and closes those that went; SDL's own update notices both.
void GamepadModule::plug(Engine& e) {
    SDL_GameControllerUpdate();
    for (auto it = pads_.begin(); it != pads_.end();) {
        if (SDL_GameControllerGetAttached(it->second)) { ++it; continue; }
        e.log("Gamepad: disconnected");
        SDL_GameControllerClose(it->second);
        it = pads_.erase(it);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // The device index shifts as pads come and go, so open pads are recognised by their
        // instance id instead.
        if (!SDL_IsGameController(i) || pads_.count(SDL_JoystickGetDeviceInstanceID(i))) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            const char* n = SDL_GameControllerName(pad);
            e.log(std::string("Gamepad: connected ") + (n ? n : "(unnamed)"));
        }
    }
}

float GamepadModule::value(SDL_GameController* pad, const GamepadControl& c) const {
    if (!c.isAxis) return SDL_GameControllerGetButton(pad, SDL_GameControllerButton(c.index)) ? 1.0f : 0.0f;
    auto axis = SDL_GameControllerAxis(c.index);
    // SDL's range is -32768 to 32767; the clamp trims the slight overshoot at the low end.
    float v = std::clamp(float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f, -1.0f, 1.0f);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v; // up is +
    // The dead zone cuts without rescaling: at 0.25, a value of 0.24 gives 0 and 0.26 stays 0.26.
    if (std::fabs(v) < layout_.deadZone) return 0;
    // With direction -1, a value of -0.6 becomes 0.6, and 0.6 becomes 0.
    return c.direction == 0 ? v : std::max(0.0f, v * float(c.direction));
}

void GamepadModule::feed(InputState& in) {
    std::vector<Key> held;
    std::map<std::string, float> axes;
    for (auto* layer : {&layout_.driving, &layout_.crane})
        for (auto& entry : *layer)
            if (!entry.axis.empty()) axes[entry.axis] = 0; // an axis a pad let go of returns to 0
    const TypeInfo* t = record_ ? record_->type() : nullptr;
    for (auto& [id, pad] : pads_) {
        // The layer is chosen per pad, so one pad can work the crane while another drives.
        bool crane = value(pad, layout_.layerButton) > 0;
        for (auto& entry : crane ? layout_.crane : layout_.driving) {
            float v = value(pad, entry.control);
            if (!entry.axis.empty()) {
                // Entries and pads add up, and the sum is clamped at the end: 0.8 and 0.7 give 1.
                axes[entry.axis] += v * entry.scale;
                continue;
            }
            if (v <= 0 || !t) continue;
            for (auto& b : entry.bindings)
                if (const FieldInfo* f = t->findField(b); f && f->kind == FieldKind::Key)
                    held.push_back(*static_cast<Key*>(f->addr(record_.get())));
        }
    }
    in.setPadKeys(held);
    for (auto& [name, v] : axes) in.setPadAxis(name, std::clamp(v, -1.0f, 1.0f));
}

void GamepadModule::pollEvents(Engine& e) {
    if (!tried_) start(e);
    if (!ready_) return;
    plug(e);
    feed(e.input());
}

} // namespace ly
