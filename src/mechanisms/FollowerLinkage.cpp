/*
 * Carries the follower's angles from its node into DetRot and back, doing nothing when the node is
 * missing, and orders the three limit pairs.
 */
#include "mechanisms/FollowerLinkage.h"

#include "platform/ClampedJoint.h"
#include "platform/Node.h"

namespace ly {

void FollowerLinkage::readFollower() {
    if (Det) DetRot = signedAngles(Det->localEulerAngles());
}

void FollowerLinkage::writeFollower() {
    if (Det) Det->setLocalEulerAngles(DetRot);
}

void FollowerLinkage::orderAllLimits() {
    orderLimits(minArmAngle, maxArmAngle);
    orderLimits(minPlateAngle, maxPlateAngle);
    orderLimits(minDetAngle, maxDetAngle);
}

} // namespace ly
