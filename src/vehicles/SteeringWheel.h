#pragma once
/// The on-screen steering wheel: a finger turns its picture about the picture's centre and it
/// springs back to centre when let go. NewCarController on the same node reads its position as
/// the steering input. On a keyboard the "Horizontal" axis turns it while no finger holds it.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class Graphic;
class TypeRegistry;
class UiRect;

class SteeringWheel : public Behaviour {
public:
    Ref<Graphic> UI_Element;          ///< the wheel picture the player touches
    float maximumSteeringAngle = 200; ///< degrees of wheel rotation each way
    float wheelReleasedSpeed = 200;   ///< degrees per second back to centre once let go

    /// wheelAngle / maximumSteeringAngle, −1..1 (positive: clockwise, steer right).
    float GetClampedValue() const;
    float GetAngle() const { return wheelAngle; }
    /// Takes the picture's centre on screen anew.
    void UpdateRect();
    bool held() const { return wheelBeingHeld; }

    void onFirstFrame() override;
    void onFrame() override;
    static void registerType(TypeRegistry& r);

private:
    void press(Vec2 p);
    void drag(Vec2 p);
    void release(Vec2 p);
    bool followKeyboard(); // true while the axis turns the wheel
    void springBack(float dt);

    Ref<UiRect> rectT;         // the picture's rectangle, turned to show the angle
    Vec2 centerPoint;          // the picture's centre, canvas pixels
    float wheelAngle = 0;      // degrees within ±maximumSteeringAngle
    float wheelPrevAngle = 0;  // pointer angle from screen-up at the last event, 0..180
    bool wheelBeingHeld = false;
};

} // namespace ly
