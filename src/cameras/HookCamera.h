#pragma once
/// A view from the boom head down onto the hook and its load, for precise set-downs: it hangs
/// just ahead of the sheave and looks at the hook (straight down under a still hook). Its
/// camera sits above the others (a higher depth) and is switched on and off by its key or its
/// button; the picture's top points along the boom, and the view narrows as the hook goes down
/// so the hook and the load keep their size on screen.
///
///   { "type": "HookCamera", "boomHead": "/TruckCrane/.../BoomHead", "hook": ".../Hook",
///     "switchKey": "X", "viewWidth": 8 }
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Object.h"

namespace ly {

class Camera;
class TypeRegistry;

class HookCamera : public Behaviour {
public:
    Ref<Node> boomHead;          ///< where the camera hangs
    Ref<Node> hook;              ///< what it looks at
    Key switchKey = Key::X;      ///< switches the view on and off
    float below = 0.5f;          ///< m under the boom head
    float ahead = 0;             ///< m ahead of the head's origin along the boom's heading
    float viewWidth = 8;         ///< m of ground across the picture around the hook
    float minFieldOfView = 12;   ///< degrees
    float maxFieldOfView = 70;   ///< degrees

    /// Switches the hook view on or off (the key and the on-screen button).
    void Toggle();
    bool isOn() const;

    void onFrame() override;
    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);

private:
    Camera* camera() const;
};

} // namespace ly
