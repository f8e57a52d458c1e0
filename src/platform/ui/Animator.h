#pragma once
/// Runs an AnimatorController (platform/ui/AnimatorController.h) on a UI node: menu panels that
/// slide, scale and fade as bool parameters change. The state machine runs every frame, in
/// real (unscaled) time by default so menus still move while the game is frozen.
///   { "type": "Animator", "controller": "ui/menu_panels.json" }
/// In code:  MenuPanel->setBool("Play", true);   panel->play("panel");
#include <string>
#include <vector>

#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/ui/AnimatorController.h"

namespace ly {

class TypeRegistry;

class Animator : public Component {
public:
    Asset<AnimatorController> controller;
    bool unscaledTime = true; ///< run in real time, also while the time scale is 0
    float speed = 1;          ///< multiplies every state's speed

    /// Bool parameters; setting one the controller does not declare adds it (and logs once).
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    /// Switches to a state at once; a state that is already playing goes on from where it is.
    /// A state the controller does not have changes nothing (and is logged).
    void play(const std::string& stateName);
    const std::string& currentState() const { return stateName_; }
    /// Seconds spent in the current state (speed applied).
    float stateTime() const { return stateTime_; }

    /// Advances by dt seconds: takes a transition if one holds, then poses the clip.
    /// The UI module calls it once a frame.
    void advance(float dt);

    static void registerType(TypeRegistry& r);
    /// A disabled animator starts over from the default state and parameters when next used.
    void onDisable() override;

private:
    void enter(int state);
    void pose(float fromTime, float toTime);
    bool conditionsHold(const AnimatorTransition& t) const;
    void ensureStarted();

    std::vector<std::pair<std::string, bool>> params_;
    std::vector<std::string> parametersOn_; // names of the parameters that are true, for the dump
    std::string stateName_;
    int state_ = -1;
    float stateTime_ = 0;
    bool started_ = false;
    bool posing_ = false; // the clip has not yet been posed at its end
};

} // namespace ly
