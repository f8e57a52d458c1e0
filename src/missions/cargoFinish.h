#pragma once
/// The delivery zone inside the finish target: once a load has been in it and the fork platform
/// has backed out of it, a hold time runs; when it is over the delivery counts, the load is
/// removed, the target is hidden, the timed mode gains its bonus and a new load comes.
#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class cargoFinish : public Behaviour {
public:
    int timeBonus = 30;  ///< s added to the countdown per delivery in the timed mode
    float timeDown = 2;  ///< s of hold remaining; counts down while the load is held

    /// Completes a delivery.
    void CargoHere();

    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerLeave(Collider& other) override;
    static void registerType(TypeRegistry& r);

private:
    float timeDownConst = 0; // the configured hold time
    bool isCargo = false;    // a load has been inside since the last delivery
    bool isForklift = false; // the fork platform has left the zone (set once, never cleared)
};

} // namespace ly
