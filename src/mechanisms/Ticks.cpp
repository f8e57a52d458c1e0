/*
 * Turns one joint from a table of key pairs and realigns its two strut nodes in the after-frame
 * call, once the frame's turn is done.
 */
#include "mechanisms/Ticks.h"

#include "mechanisms/HydraulicKeys.h"
#include "mechanisms/RearArron.h"
#include "platform/Reflect.h"
#include "platform/StrutPair.h"

namespace ly {

namespace {
// Both rows share KeyAB, so the other key alone picks the direction: KeyFOR leads to turn(+1),
// KeyBAK to turn(-1).
constexpr HydraulicKeyBlock<Ticks> kKeys[] = {
    {&Ticks::KeyFOR, &Ticks::KeyAB, &Ticks::Ticksup},
    {&Ticks::KeyBAK, &Ticks::KeyAB, &Ticks::Ticksdowen},
};
} // namespace

void Ticks::registerType(TypeRegistry& r) {
    LY_TYPE(r, Ticks)
        LY_REF(Piston1A, Required)
        LY_REF(Piston2A, Required)
        LY_FIELDS(KeyFOR, KeyAB, KeyBAK, speed, minValue, maxValue, myRotation)
        LY_REF(target_Ticks, Required)
        LY_ENUM(myRotAxis, {"XAxis", "YAxis", "ZAxis"})
        LY_REF(soundR, Required)
        LY_METHODS(Ticksup, Ticksdowen);
}

// With soundR unset the keys are still run, only with a null drone.
void Ticks::onFrame() { runHydraulicKeyBlocks(*this, kKeys, soundR ? soundR->drone() : nullptr); }

void Ticks::onAfterFrame() { alignStrutPair(Piston1A.get(), Piston2A.get()); }

} // namespace ly
