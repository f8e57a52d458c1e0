#pragma once
/// Drive of the crane carrier: the shared carrier drive, gated by blockCarController so the
/// carrier stays parked while crane operation is on. Its engine sound's pitch is raised by crane
/// work (enginePitch / setEnginePitch) and pulled back here every frame.
#include "vehicles/CarControllerBase.h"

namespace ly {

class CarControllerCrane : public CarControllerBase {
public:
    bool blockCarController = true; ///< driving allowed; false while crane operation is on

    static void registerType(TypeRegistry& r);

protected:
    bool drivesThisStep() const override { return blockCarController; }
};

} // namespace ly
