#pragma once
/// One hinged joint turned about a chosen local axis within clamped limits, by its key triplet
/// (selector + direction) and by two press-and-hold buttons (tip open, tip close).
///   {"type": "RotatePosA", "KeyFOR": "U", "KeyAB": "Z", "KeyBAK": "O", "speed": 30,
///    "minValue": -30, "maxValue": 40, "target": "/Arm/Dipper", "myRotAxis": "XAxis"}
#include "platform/Component.h"
#include "platform/HoldLatch.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class TypeRegistry;

class RotatePosA : public Behaviour {
public:
    enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

    Key KeyFOR = Key::None;   ///< with KeyAB: the angle grows
    Key KeyAB = Key::None;    ///< selector
    Key KeyBAK = Key::None;   ///< with KeyAB: the angle shrinks
    float speed = 0;          ///< degrees per second
    float minValue = 0;       ///< degrees
    float maxValue = 0;       ///< degrees
    Vec3 myRotation;          ///< the joint's local Euler angles as held here (degrees)
    Ref<Node> target;         ///< the joint that turns
    bool ucac = false;        ///< tip-open button held
    bool uckapat = false;     ///< tip-close button held
    RotAxis myRotAxis = RotAxis::XAxis;

    LY_HOLD_BUTTON(ucacbuton, ucacbutondur, ucac)
    LY_HOLD_BUTTON(uckapatbuton, uckapatbutondur, uckapat)

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(TypeRegistry& r);

private:
    void ucacma();
    void uckapatma();
    void step(float sign);
};

} // namespace ly
