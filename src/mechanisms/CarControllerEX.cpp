/*
 * Hooks the inherited driving code to the engine's callbacks, moving the car on physics steps and
 * tuning its sound on frames.
 */
#include "mechanisms/CarControllerEX.h"

#include "platform/AudioSource.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"
#include "platform/WheelCollider.h"

namespace ly {

void CarControllerEX::registerType(TypeRegistry& r) {
    LY_TYPE(r, CarControllerEX)
        LY_FIELDS(rg, WColForward, WColBack, wheelsF, wheelsB, wheelOffset, wheelRadius, maxSteer,
                  maxAccel, maxBrake, braking_on_the_go, COM, startPitch, minPitch, maxPitch,
                  audioSourceCar)
        LY_STATE(starSCar);
}

void CarControllerEX::onFirstFrame() {
    CarControllerBase::onFirstFrame();
    // The source is optional; without one nothing is started here.
    if (audioSourceCar) audioSourceCar->play();
}

void CarControllerEX::onPhysicsStep() {
    // Driving comes first, so the visual wheels are placed after this step's drive commands.
    drive();
    placeWheels(Time::deltaTime());
}

void CarControllerEX::onFrame() { updatePitch(Time::deltaTime()); }

} // namespace ly
