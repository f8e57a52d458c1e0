/*
 * Turns the jaw from two key blocks, with the stepping and clamping left to the base class, and
 * aligns its strut pair after the frame.
 */
#include "mechanisms/FrontBucket.h"

#include "mechanisms/HydraulicKeys.h"
#include "mechanisms/RearArron.h"
#include "platform/Reflect.h"
#include "platform/StrutPair.h"

namespace ly {

namespace {
// Each row names a direction key, the shared selector key and the step they run.
constexpr HydraulicKeyBlock<FrontBucket> kKeys[] = {
    {&FrontBucket::KeyFOR, &FrontBucket::KeyAB, &FrontBucket::Frontbucketfor},
    {&FrontBucket::KeyBAK, &FrontBucket::KeyAB, &FrontBucket::Frontbucketrea},
};
} // namespace

void FrontBucket::registerType(TypeRegistry& r) {
    LY_TYPE(r, FrontBucket)
        LY_REF(Pis1T, Required)
        LY_REF(Pis2T, Required)
        LY_FIELDS(KeyFOR, KeyAB, KeyBAK, speed, minValue, maxValue, myRotation)
        LY_REF(target, Required)
        LY_ENUM(myRotAxis, {"XAxis", "YAxis", "ZAxis"})
        LY_REF(soundT, Required)
        LY_METHODS(Frontbucketfor, Frontbucketrea);
}

// The drone belongs to another component; without that component a null drone is passed.
void FrontBucket::onFrame() { runHydraulicKeyBlocks(*this, kKeys, soundT ? soundT->drone() : nullptr); }

void FrontBucket::onAfterFrame() { alignStrutPair(Pis1T.get(), Pis2T.get()); }

} // namespace ly
