/*
 * Steps each side's node toward one of its two local ends, picked by sign; zero counts as
 * retracting.
 */
#include "mechanisms/SideSlides.h"

#include "platform/StepToward.h"
#include "platform/Time.h"

namespace ly {

void SideSlides::slideLeft(float sign) {
    stepLocalToward(targetA_L.get(), sign > 0 ? forwardPos_L : rearPos_L, speed, Time::deltaTime());
}

void SideSlides::slideRight(float sign) {
    stepLocalToward(targetB_R.get(), sign > 0 ? forwardPos_R : rearPos_R, speed, Time::deltaTime());
}

} // namespace ly
