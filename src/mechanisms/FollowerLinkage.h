#pragma once
/// A loader linkage with a follower link (`Det`) that the arm's steps turn back with the plate.
/// Its limits are only kept in order; they limit nothing.
#include "mechanisms/LoaderLinkage.h"

namespace ly {

class FollowerLinkage : public LoaderLinkage {
public:
    Ref<Node> Det;             ///< follower node
    Vec3 DetRot;               ///< follower's local Euler angles as held (degrees)
    float DetSpeed = 0;        ///< kept for the scene; takes no part in any motion
    float minDetAngle = 0, maxDetAngle = 0; ///< kept in order each frame; limit nothing

protected:
    void armStepped(float delta) override { driven(DetRot) -= delta; }
    void readFollower() override;
    void writeFollower() override;
    /// All three limit pairs put in order: arm, plate, follower.
    void orderAllLimits();
};

} // namespace ly
