#pragma once
/// The backhoe loader's wheeled drive: the carriers' drive rule and visual wheels on the
/// physics step, the engine-sound pitch every frame, and a fixed hand brake on left Shift.
/// No bindings record, horn, speedometer or suspension lift; it starts the engine sound itself.
#include "vehicles/CarControllerBase.h"
#include "vehicles/WheelData.h"

namespace ly {

class CarControllerEX : public CarControllerBase {
public:
    using WheelData = ly::WheelData;

    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onFrame() override;

    static void registerType(TypeRegistry& r);

protected:
    Key handBrakeKey() const override { return Key::LeftShift; }
};

} // namespace ly
