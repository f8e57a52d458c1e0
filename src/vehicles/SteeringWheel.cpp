#include "vehicles/SteeringWheel.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiRect.h"

namespace ly {

namespace {
constexpr float kDeadRadius = 20; // canvas pixels around the centre where a drag does not turn

// Unsigned angle (0..180 degrees) between screen-up and the pointer's offset from the centre.
float angleFromUp(Vec2 offset) { return angleBetween(Vec3::up(), Vec3(offset.x, offset.y, 0)); }
} // namespace

void SteeringWheel::registerType(TypeRegistry& r) {
    LY_TYPE(r, SteeringWheel)
        LY_REF(UI_Element, Required)
        LY_STATES(rectT, centerPoint)
        LY_FIELD(maximumSteeringAngle).range(1, 3600).unit("deg")
        LY_FIELD(wheelReleasedSpeed).range(0, 1e6).unit("deg/s")
        LY_STATES(wheelAngle, wheelPrevAngle, wheelBeingHeld)
        LY_METHOD(UpdateRect);
}

float SteeringWheel::GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }

void SteeringWheel::onFirstFrame() {
    if (!UI_Element) return;
    rectT = UI_Element->rect();
    Node& element = UI_Element->node();
    auto* handlers = element.getComponent<PointerHandlers>();
    if (!handlers) handlers = element.addComponent<PointerHandlers>();
    handlers->press.add(this, [this](const PointerEvent& e) { press(e.position); });
    handlers->drag.add(this, [this](const PointerEvent& e) { drag(e.position); });
    handlers->release.add(this, [this](const PointerEvent& e) { release(e.position); });
    UpdateRect();
}

void SteeringWheel::UpdateRect() {
    if (rectT) centerPoint = rectT->centre();
}

void SteeringWheel::press(Vec2 p) {
    wheelBeingHeld = true;
    wheelPrevAngle = angleFromUp(p - centerPoint);
    Log::line("tach");
}

void SteeringWheel::drag(Vec2 p) {
    Vec2 offset = p - centerPoint;
    float a = angleFromUp(offset);
    // The angle is unsigned: which side of the centre the pointer is on gives the sweep its sign,
    // so a clockwise drag turns the wheel clockwise on either side.
    if (offset.length() > kDeadRadius) {
        float delta = a - wheelPrevAngle;
        wheelAngle += p.x > centerPoint.x ? delta : -delta;
    }
    wheelAngle = clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = a;
}

void SteeringWheel::release(Vec2 p) {
    drag(p);
    wheelBeingHeld = false;
}

void SteeringWheel::onFrame() {
    if (!followKeyboard()) springBack(Time::deltaTime());
    if (rectT) rectT->node().setLocalEulerAngles({0, 0, -wheelAngle});
}

// The keyboard steers by turning the wheel itself, so the steer angle still comes from the wheel
// and a released key lets it spring back as a released finger does.
bool SteeringWheel::followKeyboard() {
    if (wheelBeingHeld) return false;
    float h = Input::axis("Horizontal");
    if (h == 0) return false;
    wheelAngle = clamp(h, -1.0f, 1.0f) * maximumSteeringAngle;
    return true;
}

void SteeringWheel::springBack(float dt) {
    if (wheelBeingHeld || approximately(wheelAngle, 0)) return;
    float step = wheelReleasedSpeed * dt;
    if (std::fabs(step) > std::fabs(wheelAngle))
        wheelAngle = 0;
    else
        wheelAngle = moveTowards(wheelAngle, 0, step);
}

} // namespace ly
