#pragma once
/// The state machine an Animator runs: bool parameters, named states each playing a clip, and
/// transitions taken when their conditions hold. A JSON file under data/ (asset type
/// "AnimatorController"):
///
///   { "parameters": { "Play": false, "Settings": false },
///     "defaultState": "Main",
///     "states": [
///       { "name": "Main", "clip": { "duration": 0.4, "tracks": [
///           { "path": "PlayPanel", "property": "position", "keys": [[0, [640, -400]]] } ] } },
///       { "name": "PlayOpen", "clip": { "duration": 0.4, "tracks": [
///           { "path": "PlayPanel", "property": "position",
///             "keys": [[0, [640, -400]], [0.4, [640, 360]]] },
///           { "path": "MainPanel", "property": "alpha", "keys": [[0, 1], [0.25, 0]] } ],
///           "events": [ { "time": 0.4, "path": "", "call": "ogretici.ogretici1", "arg": "" } ] } } ],
///     "transitions": [
///       { "from": "Main", "to": "PlayOpen", "when": { "Play": true } },
///       { "from": "PlayOpen", "to": "Main", "when": { "Play": false } },
///       { "from": "*", "to": "Main", "when": { "Reset": true }, "exitTime": 1 } ] }
///
/// Track paths are relative to the Animator's node ("" is the node itself). Properties:
/// "position" (UiRect position, [x, y]), "scale" (local scale, [x, y] or one number), "alpha"
/// (UiRect alpha), "rotation" (degrees about the screen normal). Keys are [time, value] pairs,
/// interpolated linearly, held before the first and after the last. A clip with "loop" repeats.
/// A transition from "*" leaves any state other than its target; "exitTime" (a fraction of the
/// clip) makes it wait until the clip has played that far. Events call "Type.method" on the
/// node at the path with the text argument when the clip passes their time.
#include <string>
#include <utility>
#include <vector>

namespace ly {

struct AnimationKey {
    float time = 0;
    float value[2] = {0, 0};
};

struct AnimationTrack {
    enum class Property : int { Position, Scale, Alpha, Rotation };
    std::string path;
    Property property = Property::Position;
    std::vector<AnimationKey> keys; ///< in time order
};

struct AnimationEvent {
    float time = 0;
    std::string path, call, arg;
};

struct AnimationClip {
    float duration = 0; ///< seconds; 0 = the last key's time
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

struct AnimatorTransition {
    std::string from; ///< a state name, or "*" for any state
    std::string to;
    std::vector<std::pair<std::string, bool>> when; ///< every parameter must have its value
    float exitTime = -1; ///< fraction of the clip that must have played; < 0: none
};

struct AnimatorController {
    static constexpr const char* kAssetType = "AnimatorController";
    std::vector<std::pair<std::string, bool>> parameters; ///< names and defaults
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    int findState(const std::string& name) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return int(i);
        return -1;
    }
};

} // namespace ly
