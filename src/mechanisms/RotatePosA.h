#pragma once
/// One hinged joint turned about a chosen local axis within clamped limits, by its key triplet
/// (selector + direction) and by two press-and-hold buttons (tip open, tip close).
///   {"type": "RotatePosA", "KeyFOR": "U", "KeyAB": "Z", "KeyBAK": "O", "speed": 30,
///    "minValue": -30, "maxValue": 40, "target": "/Arm/Dipper", "myRotAxis": "XAxis"}
#include "mechanisms/ClampedArmJoint.h"
#include "platform/HoldLatch.h"
#include "platform/Object.h"

namespace ly {

class TypeRegistry;

class RotatePosA : public ClampedArmJoint {
public:
    Ref<Node> target;         ///< the joint that turns
    bool ucac = false;        ///< tip-open button held
    bool uckapat = false;     ///< tip-close button held

    LY_HOLD_BUTTON(ucacbuton, ucacbutondur, ucac)
    LY_HOLD_BUTTON(uckapatbuton, uckapatbutondur, uckapat)

    void onFrame() override;

    static void registerType(TypeRegistry& r);

protected:
    Node* joint() const override { return target.get(); }

private:
    void ucacma() { turn(+1); }
    void uckapatma() { turn(-1); }
};

} // namespace ly
