/*
 * Reads a gamepad layout from a JSON file: a layer button, a dead zone and two lists that tie
 * controls to an axis or to bindings. load() parses the file, readEntries() checks each list and
 * control() turns names into SDL indices. Problems are gathered as text, so one load can report
 * several of them.
 */
#include "engine/window/GamepadLayout.h"

#include <SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace ly {

namespace {
const std::pair<const char*, SDL_GameControllerButton> kButtons[] = {
    {"A", SDL_CONTROLLER_BUTTON_A}, {"B", SDL_CONTROLLER_BUTTON_B}, {"X", SDL_CONTROLLER_BUTTON_X},
    {"Y", SDL_CONTROLLER_BUTTON_Y}, {"Back", SDL_CONTROLLER_BUTTON_BACK},
    {"Start", SDL_CONTROLLER_BUTTON_START}, {"LeftStick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"RightStick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, {"DPadUp", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"DPadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {"DPadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"DPadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};
const std::pair<const char*, SDL_GameControllerAxis> kAxes[] = {
    {"LeftX", SDL_CONTROLLER_AXIS_LEFTX}, {"LeftY", SDL_CONTROLLER_AXIS_LEFTY},
    {"RightX", SDL_CONTROLLER_AXIS_RIGHTX}, {"RightY", SDL_CONTROLLER_AXIS_RIGHTY},
    {"LeftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT}, {"RightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};

// Appends its messages to error and carries on after a faulty entry, which is still added to out.
// Only a value that is not a list stops it.
bool readEntries(const nlohmann::json& list, const std::string& where,
                 std::vector<GamepadLayout::Entry>& out, std::string& error) {
    if (!list.is_array()) {
        error += where + ": expected a list of controls\n";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& j = list[i];
        std::string at = where + "[" + std::to_string(i) + "]";
        GamepadLayout::Entry e;
        e.control = GamepadLayout::control(j.value("control", ""));
        if (e.control.index < 0) error += at + ": unknown control \"" + j.value("control", "") + "\"\n";
        e.axis = j.value("axis", "");
        e.scale = j.value("scale", 1.0f);
        if (j.contains("bindings"))
            for (auto& b : j["bindings"]) e.bindings.push_back(b.get<std::string>());
        // Equal means both are missing or both are given, and either is an error.
        if (e.axis.empty() == e.bindings.empty())
            error += at + ": give either an axis or bindings\n";
        out.push_back(std::move(e));
    }
    return true;
}
} // namespace

// An unknown name leaves the index negative, which callers test for.
GamepadControl GamepadLayout::control(const std::string& name) {
    GamepadControl c;
    // Buttons are compared with the full name before any sign is cut off, so "A+" matches nothing,
    // while "LeftY-" becomes axis LeftY with direction -1.
    for (auto& [n, b] : kButtons)
        if (name == n) c.index = b;
    if (c.index >= 0) return c;
    std::string base = name;
    if (!base.empty() && (base.back() == '+' || base.back() == '-')) {
        c.direction = base.back() == '+' ? 1 : -1;
        base.pop_back();
    }
    for (auto& [n, a] : kAxes)
        if (base == n) {
            c.isAxis = true;
            c.index = a;
        }
    return c;
}

bool GamepadLayout::load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    // Parsing without exceptions yields a discarded value for bad JSON, which is not an object, so
    // it ends up in the same branch as a missing file.
    nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        error = file + ": missing or not a JSON object";
        return false;
    }
    std::string problems;
    // value() throws when a key is present with the wrong type. That ends the reading, but
    // problems found earlier are still reported.
    try {
        layerButton = control(doc.value("layerButton", ""));
        if (layerButton.index < 0 || layerButton.isAxis) problems += "layerButton: expected a button\n";
        deadZone = doc.value("deadZone", 0.25f);
        // A missing section becomes null and is reported as not being a list, so both sections are
        // required; an empty list will do.
        readEntries(doc.value("driving", nlohmann::json()), "driving", driving, problems);
        readEntries(doc.value("crane", nlohmann::json()), "crane", crane, problems);
    } catch (const nlohmann::json::exception& e) {
        problems += std::string(e.what()) + "\n";
    }
    if (problems.empty()) return true;
    error = file + ":\n" + problems;
    return false;
}

} // namespace ly
