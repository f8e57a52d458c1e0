/*
 * Turns the target in quarter turns and lets a camera trail behind it. Keys and drags only set a
 * pending angle, which the frame step works off bit by bit; after the frame the camera eases
 * towards the target's new heading, height and distance.
 */
#include "cameras/Rotate90Degrees.h"

#include "cameras/ViewRay.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Time.h"

namespace ly {

void Rotate90Degrees::registerType(TypeRegistry& r) {
    LY_TYPE(r, Rotate90Degrees)
        LY_FIELDS(distance, height, heightDamping, lookAtHeight, rotationSnapTime,
                  distanceSnapTime, distanceMultiplier)
        LY_STATES(lookAtVector, usedDistance, wantedRotationAngle, wantedHeight,
                  currentRotationAngle, currentHeight, currentRotation, wantedPosition, yVelocity,
                  zVelocity)
        LY_REF(targetObject, Required)
        LY_REF(_camera, Required)
        LY_STATES(targetAngle, touchPos)
        LY_FIELD(swipeResistance)
        LY_STATE(_swipe)
        LY_FIELD(rotationAmount);
}

// Taken once at creation, so a later change of lookAtHeight does not move the aim point.
void Rotate90Degrees::onCreate() { lookAtVector = {0, lookAtHeight, 0}; }

void Rotate90Degrees::onFrame() {
    // Keys are ignored while a turn is under way, so they cannot stack turns; drags are not held
    // back by this flag.
    if (!_swipe) {
        if (Input::pressed(Key::Q)) targetAngle += -90;
        else if (Input::pressed(Key::E)) targetAngle += 90;
    }
    // The turn ends only at exactly zero, so rotationAmount has to divide the pending angle
    // evenly, as 1 or 2 does 90.
    if (targetAngle != 0) Rotate();
    else _swipe = false;
}

void Rotate90Degrees::Rotate() {
    _swipe = true;
    if (!targetObject) return;
    Node& t = *targetObject;
    // A step a frame, not scaled by time: a quarter turn takes 90 frames at the default.
    if (targetAngle > 0) {
        // The pending angle runs opposite to the yaw: E's +90 turns the target by -90 about the up
        // axis.
        t.rotateAround(t.position(), Vec3::up(), -rotationAmount);
        targetAngle -= rotationAmount;
    } else if (targetAngle < 0) {
        t.rotateAround(t.position(), Vec3::up(), rotationAmount);
        targetAngle += rotationAmount;
    }
}

void Rotate90Degrees::onPointerPress(const PointerEvent&) { dragStarted_ = false; }

void Rotate90Degrees::onPointerDrag(const PointerEvent& e) {
    // Only the first drag event after a press chooses a direction; later ones go to dragMove,
    // which does nothing.
    if (!dragStarted_) {
        dragStarted_ = true;
        beginDrag(e);
    } else {
        dragMove(e);
    }
}

void Rotate90Degrees::beginDrag(const PointerEvent& e) {
    // A leftward drag queues another quarter turn; a rightward one replaces what is pending.
    if (e.delta.x < 0) targetAngle += -90;
    else targetAngle = 90;
}

void Rotate90Degrees::dragMove(const PointerEvent&) {}

void Rotate90Degrees::onAfterFrame() {
    if (!targetObject || !_camera) return;
    Node& target = *targetObject;
    Node& cam = *_camera;
    float dt = Time::deltaTime();
    wantedHeight = target.position().y + height;
    // Height and yaw are read back from the camera, so smoothing continues from where it really
    // stands, even after it was pulled in.
    currentHeight = cam.position().y;
    wantedRotationAngle = target.eulerAngles().y;
    currentRotationAngle = cam.eulerAngles().y;
    currentRotationAngle = smoothDampAngle(currentRotationAngle, wantedRotationAngle, yVelocity,
                                           rotationSnapTime, dt);
    // A heightDamping of 2 at a step of 0.02 s closes 4% of the gap.
    currentHeight = lerp(currentHeight, wantedHeight, heightDamping * dt);
    Vec3 tp = target.position();
    wantedPosition = {tp.x, currentHeight, tp.z};
    // The distance goes through the same angle smoothing as the heading.
    usedDistance = smoothDampAngle(usedDistance, distance, zVelocity, distanceSnapTime, dt);
    wantedPosition += Quat::euler(0, currentRotationAngle, 0) * Vec3(0, 0, -usedDistance);
    Vec3 aim = tp + lookAtVector;
    // Pulling in moves only the camera; usedDistance keeps its smoothed value for the next frame.
    cam.setPosition(ViewRay::pullIn(aim, wantedPosition, &target));
    cam.lookAt(aim, Vec3::up());
}

} // namespace ly
