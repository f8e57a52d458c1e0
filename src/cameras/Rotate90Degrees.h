#pragma once
/// A chase camera that follows a target's heading from behind and turns the target about the
/// vertical in quarter turns on Q and E or on a horizontal drag of its on-screen element.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class TypeRegistry;

class Rotate90Degrees : public Behaviour {
public:
    float distance = 20;          ///< m behind the target
    float height = 5;             ///< m above the target
    float heightDamping = 2;      ///< 1/s
    float lookAtHeight = 0;       ///< m above the target's origin the camera aims at
    float rotationSnapTime = 0.3f;///< s, heading smoothing
    float distanceSnapTime = 0;   ///< s, distance smoothing
    float distanceMultiplier = 0; ///< held for the scene
    Ref<Node> targetObject;       ///< followed, and turned by the quarter turns
    Ref<Node> _camera;            ///< the object moved and aimed
    float swipeResistance = 0;    ///< held for the scene
    float rotationAmount = 1;     ///< degrees a frame while a turn is pending

    /// The start of a drag on this element: left queues a quarter turn, right replaces.
    void beginDrag(const PointerEvent& e);
    /// Each movement of that drag: nothing.
    void dragMove(const PointerEvent& e);

    void onCreate() override;
    void onFrame() override;
    void onAfterFrame() override;
    void onPointerPress(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;

    static void registerType(TypeRegistry& r);

protected:
    /// One step of the pending turn.
    void Rotate();

private:
    Vec3 lookAtVector;
    float usedDistance = 0;
    float wantedRotationAngle = 0;
    float wantedHeight = 0;
    float currentRotationAngle = 0;
    float currentHeight = 0;
    Quat currentRotation;
    Vec3 wantedPosition;
    float yVelocity = 0;
    float zVelocity = 0;
    float targetAngle = 0;   // degrees still to turn, signed
    Vec2 touchPos;
    bool _swipe = false;     // a turn is in progress
    bool dragStarted_ = false;
};

} // namespace ly
