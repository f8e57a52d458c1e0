#pragma once
/// The two-node loader linkage (arm and plate, no follower), keys only.
///   {"type": "RotatePosC", "KeyFOR1": "I", "KeyAB1": "X", "KeyBAK1": "K", "arm": "/Arm",
///    "plate": "/Arm/Plate", "armSpeed": 20, "plateSpeed": 30, "minArmAngle": -5, "maxArmAngle": 40,
///    "minPlateAngle": -45, "maxPlateAngle": 45}
#include "mechanisms/LoaderLinkage.h"

namespace ly {

class TypeRegistry;

class RotatePosC : public LoaderLinkage {
public:
    void onFrame() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
