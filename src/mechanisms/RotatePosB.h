#pragma once
/// The three-node loader linkage: main arm, plate (bucket) and a follower link. Raising the arm
/// turns plate and follower back by the same angle; the plate's steps take the follower along
/// at the arm's rate. Keys and four press-and-hold buttons.
///   {"type": "RotatePosB", "KeyFOR1": "I", "KeyAB1": "X", "KeyBAK1": "K", "Det": "/Loader/Link",
///    "arm": "/Loader/Arm", "plate": "/Loader/Arm/Bucket", "armSpeed": 20, "plateSpeed": 35,
///    "minArmAngle": -10, "maxArmAngle": 45, "minPlateAngle": -40, "maxPlateAngle": 50}
#include "mechanisms/FollowerLinkage.h"
#include "platform/HoldLatch.h"

namespace ly {

class TypeRegistry;

class RotatePosB : public FollowerLinkage {
public:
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
    void plateStepped(float sign, float armRate) override { driven(DetRot) += sign * armRate; }
};

} // namespace ly
