#include "cameras/OrbitCamera.h"

#include "cameras/ViewRay.h"
#include "platform/Node.h"

namespace ly {

float OrbitCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return clamp(angle, min, max);
}

void OrbitCamera::orbit(const Node& pivot, float baseYaw) {
    // A constant factor, not the frame time: the look follows the per-frame pointer movement.
    x += Input::axis("Mouse X") * xSpeed * 0.02f;
    y -= Input::axis("Mouse Y") * ySpeed * 0.02f;
    y = ClampAngle(y, yMinLi, yMaxLi);
    Quat rotation = Quat::euler(y, x + baseYaw, 0);
    Vec3 centre = pivot.position();
    node().setRotation(rotation);
    // The camera stays on this side of walls, other machines and the ground.
    node().setPosition(ViewRay::pullIn(centre, rotation * Vec3(0, 0, -distance) + centre, &pivot));
}

void OrbitCamera::zoom() {
    float wheel = Input::axis("Mouse ScrollWheel");
    if (wheel > 0) distance -= 1;
    else if (wheel < 0) distance += 1;
}

void OrbitCamera::lookLock(Key key, bool pointer) {
    bool down = Input::pressed(key);
    if (!down && !Input::released(key)) return;
    xSpeed = down ? 0 : kLookX;
    ySpeed = down ? 0 : kLookY;
    if (pointer) {
        Input::setPointerLocked(!down);
        Input::setPointerVisible(down);
    }
}

} // namespace ly
