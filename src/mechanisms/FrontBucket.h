#pragma once
/// The front bucket's jaw: one clamped joint by keys only, with its strut pair, working the rear
/// arm's hydraulic drone. Its limits are taken as they stand (never swapped).
///   {"type": "FrontBucket", "Pis1T": "...", "Pis2T": "...", "KeyFOR": "Y", "KeyAB": "X",
///    "KeyBAK": "H", "speed": 40, "minValue": 0, "maxValue": 60, "target": "Loader/.../Jaw",
///    "myRotAxis": "XAxis", "soundT": "/Backhoe"}
#include "mechanisms/ClampedArmJoint.h"
#include "platform/Object.h"

namespace ly {

class RearArron;
class TypeRegistry;

class FrontBucket : public ClampedArmJoint {
public:
    Ref<Node> Pis1T, Pis2T;    ///< strut pair
    Ref<Node> target;          ///< the joint that turns
    Ref<RearArron> soundT;     ///< whose hydraulic drone this joint works

    void Frontbucketfor() { turn(+1); }
    void Frontbucketrea() { turn(-1); }

    void onFrame() override;
    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);

protected:
    Node* joint() const override { return target.get(); }
};

} // namespace ly
