#include "cameras/HookCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void HookCamera::registerType(TypeRegistry& r) {
    LY_TYPE(r, HookCamera)
        LY_FIELDS(boomHead, hook, switchKey)
        LY_FIELD(below).unit("m")
        LY_FIELD(ahead).unit("m")
        LY_FIELD(viewWidth).range(0.1, 1000).unit("m")
        LY_FIELD(minFieldOfView).range(1, 179).unit("deg")
        LY_FIELD(maxFieldOfView).range(1, 179).unit("deg")
        LY_METHOD(Toggle);
}

Camera* HookCamera::camera() const { return getComponent<Camera>(); }

bool HookCamera::isOn() const {
    Camera* c = camera();
    return c && c->enabled();
}

void HookCamera::Toggle() {
    if (Camera* c = camera()) c->setEnabled(!c->enabled());
}

void HookCamera::onFrame() {
    if (Input::pressed(switchKey)) Toggle();
}

void HookCamera::onAfterFrame() {
    if (!boomHead) return;
    Node& head = *boomHead;
    // Straight down the rope, the boom's heading at the top of the picture.
    Vec3 f = head.forward();
    Vec3 eye = head.position() + Vec3(f.x, 0, f.z) * ahead - Vec3(0, below, 0);
    float yaw = std::atan2(f.x, f.z) * kRad2Deg;
    node().setPositionAndRotation(eye, Quat::euler(90, yaw, 0));
    Camera* c = camera();
    if (!c || !hook) return;
    float drop = std::max(eye.y - hook->position().y, 0.5f);
    float fov = 2 * std::atan(viewWidth * 0.5f / drop) * kRad2Deg;
    c->fieldOfView = clamp(fov, minFieldOfView, maxFieldOfView);
}

} // namespace ly
