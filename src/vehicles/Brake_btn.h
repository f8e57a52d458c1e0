#pragma once
/// The on-screen brake pedal: full foot brake on the shared NewCarController every frame while
/// it is pressed (it brakes a machine rolling forward and reverses one at rest).
#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class Brake_btn : public Behaviour {
public:
    void onPointerPress(const PointerEvent& e) override;
    void onPointerRelease(const PointerEvent& e) override;
    void onFrame() override;
    static void registerType(TypeRegistry& r);

private:
    bool brake = false; // the pedal is pressed
};

} // namespace ly
