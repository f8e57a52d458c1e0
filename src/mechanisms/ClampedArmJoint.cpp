/*
 * Reads a joint's start angles once, then moves the chosen one within its limits.
 */
#include "mechanisms/ClampedArmJoint.h"

#include "platform/ClampedJoint.h"
#include "platform/Node.h"
#include "platform/Time.h"

namespace ly {

void ClampedArmJoint::onFirstFrame() {
    if (Node* j = joint()) myRotation = signedAngles(j->localEulerAngles());
}

void ClampedArmJoint::turn(float sign) {
    // At 40 degrees per second, 0.02 s turns 0.8 degrees.
    stepClampedJoint(joint(), myRotation, int(myRotAxis), sign * speed * Time::deltaTime(), minValue,
                     maxValue);
}

} // namespace ly
