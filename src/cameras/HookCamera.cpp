/*
 * Places the camera near the boom head after each frame, turns it to the hook and fits the field
 * of view to the hook's depth.
 */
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
    // Only the Camera component is switched; placement does not test it, so the view is already in
    // position when it comes on.
    if (Camera* c = camera()) c->setEnabled(!c->enabled());
}

void HookCamera::onFrame() {
    if (Input::pressed(switchKey)) Toggle();
}

void HookCamera::onAfterFrame() {
    if (!boomHead) return;
    Node& head = *boomHead;
    // Down onto the hook from just ahead of the sheave, clear of the hoist lines, the boom's
    // heading at the top of the picture.
    Vec3 f = head.forward();
    // Only the horizontal heading counts, not the boom's pitch: forward (1, 0, 0) gives 90.
    float yaw = std::atan2(f.x, f.z) * kRad2Deg;
    Vec3 eye = head.position() + Quat::euler(0, yaw, 0) * Vec3(0, 0, ahead) - Vec3(0, below, 0);
    Quat down = Quat::euler(90, yaw, 0);
    // Within half a metre the direction is too short to aim by, so the view stays straight down.
    if (hook && (hook->position() - eye).length() > 0.5f)
        down = Quat::lookRotation(hook->position() - eye, down * Vec3::up());
    node().setPositionAndRotation(eye, down);
    Camera* c = camera();
    if (!c || !hook) return;
    float drop = std::max(eye.y - hook->position().y, 0.5f);
    // With viewWidth 8, a drop of 20 gives about 23 degrees; a drop of 4 gives 90, cut to 70 by
    // default.
    float fov = 2 * std::atan(viewWidth * 0.5f / drop) * kRad2Deg;
    c->fieldOfView = clamp(fov, minFieldOfView, maxFieldOfView);
}

} // namespace ly
