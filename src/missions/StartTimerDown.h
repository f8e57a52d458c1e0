#pragma once
/// On every load: notices the fork platform sliding under the load (the pick-up) and leaving it.
/// A pick-up starts the countdown in the timed mode, points the arrow at the finish target and,
/// on the first pick-up since the last delivery, shows the finish target.
#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class StartTimerDown : public Behaviour {
public:
    /// Fork-platform entries into any load's trigger since a load last rested in a delivery zone
    /// with the forks out; shared by all loads, reset when a level comes up.
    static int count;

    void onTriggerEnter(Collider& other) override;
    void onTriggerLeave(Collider& other) override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
