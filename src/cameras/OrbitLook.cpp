/*
 * Holds no state: the caller owns the angles, speeds and distance, which are changed through
 * references. Speeds set by the look lock take effect at the next orbit call that is given them.
 */
#include "cameras/OrbitLook.h"

#include "platform/Input.h"
#include "platform/Node.h"

namespace ly {

float OrbitLook::ClampAngle(float angle, float min, float max) {
    // Only one turn is removed: with limits -30 and 85, 400 becomes 40, but 730 becomes 370 and
    // ends at 85.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return clamp(angle, min, max);
}

void OrbitLook::orbit(Node& camera, const Node& pivot, float& x, float& y, float xSpeed,
                      float ySpeed, float yMinLi, float yMaxLi, float distance) {
    // A constant factor, not the frame time: the look follows the per-frame pointer movement.
    x += Input::axis("Mouse X") * xSpeed * 0.02f;
    y -= Input::axis("Mouse Y") * ySpeed * 0.02f;
    y = ClampAngle(y, yMinLi, yMaxLi);
    Quat rotation = Quat::euler(y, x, 0);
    // At zero angles and distance 6 the camera sits 6 units behind the pivot on z, facing it.
    Vec3 position = rotation * Vec3(0, 0, -distance) + pivot.position();
    camera.setRotation(rotation);
    camera.setPosition(position);
}

void OrbitLook::zoom(float& distance) {
    float wheel = Input::axis("Mouse ScrollWheel");
    if (wheel > 0) distance -= 1;
    else if (wheel < 0) distance += 1;
}

void OrbitLook::lookLock(Key key, float& xSpeed, float& ySpeed, bool pointer) {
    if (Input::pressed(key)) {
        // Zero speeds hold the angles still while orbit can go on following the pivot.
        xSpeed = ySpeed = 0;
        if (pointer) {
            Input::setPointerLocked(false);
            Input::setPointerVisible(true);
        }
    } else if (Input::released(key)) {
        xSpeed = kLookX;
        ySpeed = kLookY;
        if (pointer) {
            Input::setPointerLocked(true);
            Input::setPointerVisible(false);
        }
    }
}

} // namespace ly
