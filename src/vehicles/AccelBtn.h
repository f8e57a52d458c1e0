#pragma once
/// The on-screen accelerator pedal: full throttle on the shared NewCarController every frame
/// while it is pressed.
#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class AccelBtn : public Behaviour {
public:
    void onPointerPress(const PointerEvent& e) override;
    void onPointerRelease(const PointerEvent& e) override;
    void onFrame() override;
    static void registerType(TypeRegistry& r);

private:
    bool accel = false; // the pedal is pressed
};

} // namespace ly
