/*
 * Runs the four key blocks of the left and right legs each frame, stepping the slides inherited
 * from SideSlides and passing on the rear arm's drone for its pitch.
 */
#include "mechanisms/FrontLift.h"

#include "mechanisms/HydraulicKeys.h"
#include "mechanisms/RearArron.h"

namespace ly {

namespace {
constexpr HydraulicKeyBlock<FrontLift> kKeys[] = {
    {&FrontLift::KeyFOR_L, &FrontLift::KeyAB_L, &FrontLift::FrontliftupL},
    {&FrontLift::KeyBAK_L, &FrontLift::KeyAB_L, &FrontLift::FrontliftdowenL},
    {&FrontLift::KeyFOR_R, &FrontLift::KeyAB_R, &FrontLift::FrontliftupR},
    {&FrontLift::KeyBAK_R, &FrontLift::KeyAB_R, &FrontLift::FrontliftdowenR},
};
} // namespace

void FrontLift::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, FrontLift);
    registerSideFields(b);
    b LY_REF(soundG, Required)
      LY_METHODS(FrontliftupL, FrontliftdowenL, FrontliftupR, FrontliftdowenR);
}

// RearArron fills in its drone only at its own first frame, so it is fetched anew here; with null
// the legs still move.
void FrontLift::onFrame() { runHydraulicKeyBlocks(*this, kKeys, soundG ? soundG->drone() : nullptr); }

} // namespace ly
