#pragma once
// What each gamepad control does, read from data/config/gamepad.json (the controls screen's
// gamepad page is generated from the same file): in the driving layer sticks and triggers feed
// the named driving axes, and in the crane layer (while the layer button is held) stick
// directions and buttons hold the keys of bindings of the keyboard record, so a gamepad moves
// the machines exactly as those keys do, rebound keys included.
#include <string>
#include <vector>

namespace ly {

struct GamepadControl {
    bool isAxis = false;
    int index = -1; ///< the game-controller axis or button
    int direction = 0; ///< axes: +1 or -1 for one direction of a stick, 0 for the whole axis
};

struct GamepadLayout {
    struct Entry {
        GamepadControl control;
        std::string axis;                  ///< a named axis fed by the whole control ...
        float scale = 1;
        std::vector<std::string> bindings; ///< ... or bindings whose keys it holds
    };
    GamepadControl layerButton;
    float deadZone = 0.25f;
    std::vector<Entry> driving, crane;

    /// Reads the layout; false with every problem named ("gamepad.json: crane[2]: ...").
    bool load(const std::string& file, std::string& error);
    /// A control by its name in the file: "A", "LeftShoulder", "DPadUp", "LeftX", "RightY+",
    /// "LeftTrigger"; index -1 when unknown.
    static GamepadControl control(const std::string& name);
};

} // namespace ly
