#pragma once
/// What the loader linkages share: a main arm and a plate (bucket) turning about one local axis
/// (Z unless the machine says otherwise) by two key triplets, each step refused when it would leave the joint's range, and an arm step turning
/// the plate back by the same angle so a hanging bucket keeps its attitude while the arm swings.
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class LoaderLinkage : public Behaviour {
public:
    Key KeyFOR1 = Key::None, KeyAB1 = Key::None, KeyBAK1 = Key::None; ///< main arm: raise, selector, lower
    Key KeyFOR2 = Key::None, KeyAB2 = Key::None, KeyBAK2 = Key::None; ///< plate: raise, selector, lower
    Ref<Node> arm;             ///< main arm
    Ref<Node> plate;           ///< plate (bucket)
    Vec3 armRot;               ///< main arm's local Euler angles as held (degrees)
    Vec3 plateRot;             ///< plate's local Euler angles as held (degrees)
    float armSpeed = 0;        ///< degrees per second; also the rate the arm turns the others back
    float plateSpeed = 0;      ///< degrees per second
    float minArmAngle = 0, maxArmAngle = 0;     ///< degrees (driven axis)
    float minPlateAngle = 0, maxPlateAngle = 0; ///< degrees (driven axis)

    void onFirstFrame() override;

protected:
    /// Main arm step up (+1) or down (-1); false when refused at a limit.
    bool armStep(float sign);
    /// Plate step up (+1) or down (-1); false when refused at a limit.
    bool plateStep(float sign);
    /// Both key triplets: raise wins, and a refused raise lets the lower step try.
    void keySteps();
    void writeNodes();
    /// What else turns with an arm step of `delta` or a plate step `sign` (the follower).
    virtual void armStepped(float delta) {}
    virtual void plateStepped(float sign, float armRate) {}
    virtual void readFollower() {}
    virtual void writeFollower() {}
    /// The driven component of a joint's angles.
    float& driven(Vec3& angles) const;

    int drivenAxis = 2; // 0 = X, 1 = Y, 2 = Z; the other two keep the values read at start
};

} // namespace ly
