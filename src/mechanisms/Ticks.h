#pragma once
/// The rear arm's thumb: one clamped joint by keys only, with its strut pair, working the rear
/// arm's hydraulic drone. Its limits are taken as they stand (never swapped).
///   {"type": "Ticks", "Piston1A": "...", "Piston2A": "...", "KeyFOR": "N", "KeyAB": "B",
///    "KeyBAK": "M", "speed": 35, "minValue": -10, "maxValue": 80, "target_Ticks": ".../Thumb",
///    "myRotAxis": "XAxis", "soundR": "/Backhoe"}
#include "mechanisms/ClampedArmJoint.h"
#include "platform/Object.h"

namespace ly {

class RearArron;
class TypeRegistry;

class Ticks : public ClampedArmJoint {
public:
    Ref<Node> Piston1A, Piston2A; ///< strut pair
    Ref<Node> target_Ticks;       ///< the joint that turns
    Ref<RearArron> soundR;        ///< whose hydraulic drone this joint works

    void Ticksup() { turn(+1); }
    void Ticksdowen() { turn(-1); }

    void onFrame() override;
    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);

protected:
    Node* joint() const override { return target_Ticks.get(); }
};

} // namespace ly
