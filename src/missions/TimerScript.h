#pragma once
/// The countdown of the timed mode: shows the remaining time with two decimals, runs while a
/// load is carried (the delivery behaviours switch TimedMode), gains a bonus per delivery and
/// ends the level through the manager's game over at zero. Outside the timed mode ("GameMode"
/// other than "TimeMode") it switches its node off at level start.
#include "platform/Component.h"
#include "platform/Instance.h"
#include "platform/Object.h"

namespace ly {

class GameManager;
class Text;
class TypeRegistry;

class TimerScript : public Behaviour {
public:
    static SharedInstance<TimerScript> Instance;

    float TimerValue = 0;            ///< s remaining; the scene value is the level's start time
    Ref<Text> txtTimer;              ///< the display
    bool TimedMode = false;          ///< the countdown runs while set
    Ref<GameManager> _gamemanager;   ///< told when the time is up

    /// One countdown step.
    void Timer();

    void onCreate() override;
    void onFrame() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
