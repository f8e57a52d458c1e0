#pragma once
/// What the single hinged joints share: a key triplet, a speed, clamped limits and the joint's
/// Euler angles held here, one of them driven by the axis choice. The start angles are read from
/// the joint node in the signed range the limits are written in.
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace ly {

class Node;

class ClampedArmJoint : public Behaviour {
public:
    enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

    Key KeyFOR = Key::None;   ///< with KeyAB: the angle grows
    Key KeyAB = Key::None;    ///< selector
    Key KeyBAK = Key::None;   ///< with KeyAB: the angle shrinks
    float speed = 0;          ///< degrees per second
    float minValue = 0;       ///< degrees
    float maxValue = 0;       ///< degrees
    Vec3 myRotation;          ///< the joint's local Euler angles as held here (degrees)
    RotAxis myRotAxis = RotAxis::XAxis;

    void onFirstFrame() override;

protected:
    /// The node that turns (may be missing: then only the angles move).
    virtual Node* joint() const = 0;
    /// One clamped step up (+1) or down (-1); writes the joint.
    void turn(float sign);
};

} // namespace ly
