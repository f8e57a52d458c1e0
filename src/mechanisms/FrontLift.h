#pragma once
/// The backhoe's front jack legs: a left and a right slide, each by its own key triplet,
/// working the rear arm's hydraulic drone.
///   {"type": "FrontLift", "targetA_L": ".../JackL/Leg", "targetB_R": ".../JackR/Leg", "speed": 0.3,
///    "KeyFOR_L": "...", ..., "soundG": "/Backhoe"}
#include "mechanisms/SideSlides.h"

namespace ly {

class RearArron;

class FrontLift : public SideSlides {
public:
    Ref<RearArron> soundG;     ///< whose hydraulic drone the legs work

    void FrontliftupL() { slideLeft(+1); }
    void FrontliftdowenL() { slideLeft(-1); }
    void FrontliftupR() { slideRight(+1); }
    void FrontliftdowenR() { slideRight(-1); }

    void onFrame() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
