/*
 * Maps a speed linearly onto a needle angle and turns whichever needle onFirstFrame registered
 * last.
 */
#include "vehicles/UISpeedTractor.h"

#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void UISpeedTractor::registerType(TypeRegistry& r) { LY_TYPE(r, UISpeedTractor); }

void UISpeedTractor::onFirstFrame() { thisSpeed.set(this); }

float UISpeedTractor::needleAngle(float speed, float min, float max) {
    // Equal limits would divide by zero, so they give the low end. Halfway, the angle is 117.7 -
    // 201 * 0.5 = 17.2.
    float t = max == min ? 0.0f : clamp01((speed - min) / (max - min));
    return minSpeed + (maxSpeed - minSpeed) * t;
}

void UISpeedTractor::ShowSpeed(float speed, float min, float max) {
    UISpeedTractor* needle = thisSpeed.get();
    if (!needle) return;
    needle->node().setEulerAngles({0, 0, needleAngle(speed, min, max)});
}

} // namespace ly
