#pragma once
/// The three-node loader linkage: main arm, plate (bucket) and a follower link. Raising the arm
/// turns plate and follower back by the same angle; the plate's steps take the follower along
/// at the arm's rate. Keys and four press-and-hold buttons.
///   {"type": "RotatePosB", "KeyFOR1": "I", "KeyAB1": "X", "KeyBAK1": "K", "Det": "/Loader/Link",
///    "arm": "/Loader/Arm", "plate": "/Loader/Arm/Bucket", "armSpeed": 20, "plateSpeed": 35,
///    "minArmAngle": -10, "maxArmAngle": 45, "minPlateAngle": -40, "maxPlateAngle": 50}
#include "mechanisms/LoaderLinkage.h"
#include "platform/HoldLatch.h"

namespace ly {

class TypeRegistry;

class RotatePosB : public LoaderLinkage {
public:
    Ref<Node> Det;             ///< follower node
    Vec3 DetRot;               ///< follower's local Euler angles as held (degrees)
    float DetSpeed = 0;        ///< kept for the scene; takes no part in any motion
    float minDetAngle = 0, maxDetAngle = 0; ///< kept in order each frame; limit nothing
    bool indir = false;        ///< main-arm lower button held
    bool kaldir = false;       ///< main-arm raise button held
    bool onkolindir = false;   ///< front-bucket lower button held
    bool onkolkaldir = false;  ///< front-bucket raise button held

    LY_HOLD_BUTTON(anakolkaldirbuton, anakolkaldirdur, kaldir)
    LY_HOLD_BUTTON(anakolindirbuton, anakolindirbutondur, indir)
    LY_HOLD_BUTTON(onkovakaldirbuton, onkovakaldirbutondur, onkolkaldir)
    LY_HOLD_BUTTON(onkovaindirbuton, onkovaindirbutondur, onkolindir)

    void onFrame() override;

    static void registerType(TypeRegistry& r);

private:
    void anakolkaldir() { armStep(+1); }
    void anakolindir() { armStep(-1); }
    void onkovakaldir() { plateStep(+1); }
    void onkovaindir() { plateStep(-1); }
    void armStepped(float delta) override { DetRot.z -= delta; }
    void plateStepped(float sign, float armRate) override { DetRot.z += sign * armRate; }
    void readFollower() override;
    void writeFollower() override;
};

} // namespace ly
