#pragma once
/// Drive of the truck: the shared carrier drive plus the suspension lift, which changes the ride
/// height by moving the wheel colliders' centres while the lift keys are held.
#include "vehicles/CarControllerBase.h"

namespace ly {

class CarControllerTruck : public CarControllerBase {
public:
    float maxWheelCol = 0;   ///< m, upper bound of a front collider's centre height (lowest ride)
    float minWheelCol = 0;   ///< m, lower bound of that height (highest ride)
    float speedWheelCol = 0; ///< m/s of collider-centre travel
    Asset<AudioClip> suspension;     ///< running sound of the lift
    Asset<AudioClip> suspensionStop; ///< end sound of the lift
    bool storUpTruck = true; ///< the lift is allowed at all

    /// One step of lift travel in the direction liftTruck_Bool holds.
    void LiftTruck();
    /// Clamps the measured height into the bounds and blocks travel past the bound reached.
    void CheckLiftTruck();

    static void registerType(TypeRegistry& r);

protected:
    void frameExtras() override;

private:
    void liftSound(Key key, bool loop);

    float maxminWheel = 0;      // last measured front centre height, clamped into the bounds
    bool min_Bool = true;       // raising is still allowed
    bool max_Bool = true;       // lowering is still allowed
    bool liftTruck_Bool = true; // direction of travel: true raises the body
};

} // namespace ly
