#pragma once
/// The boom head is driven by the crane's motions, not by forces, so on its own the weight
/// hanging from the rope would never reach the carrier. This hands it on: every physics step
/// the carrier is pulled down at the boom head by the hook's weight and by the load's while the
/// load is off the ground, so a load far out on the boom can tip the crane over its outriggers
/// or its tyres.
///
///   { "type": "BoomReaction", "craneControllerScript": "/TruckCrane", "carrier": "/TruckCrane",
///     "boomHead": ".../BoomHead", "display": "/LoadDisplay" }
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class CraneController;
class LoadMomentIndicator;
class RigidBody;
class TypeRegistry;

class BoomReaction : public Behaviour {
public:
    Ref<CraneController> craneControllerScript; ///< its hook is read
    Ref<RigidBody> carrier;                     ///< the body that takes the pull
    Ref<Node> boomHead;                         ///< where the rope leaves the boom
    Ref<LoadMomentIndicator> display;           ///< tells the load on the hook and its height
    float liftOff = 0.05f;                      ///< m under a load above which it hangs free

    /// The weight pulling at the boom head now, kg.
    float hangingMass() const;

    void onPhysicsStep() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
