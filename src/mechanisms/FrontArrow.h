#pragma once
/// The backhoe's front loader: lift arms, bucket and the tilt link that follows them, all about
/// local X. Lowering or raising the arms turns bucket and link back by the same angle so the
/// bucket keeps its attitude; the bucket's own steps leave the link alone. Every step taken
/// works the loader's hydraulic drone at 1.14; only a released direction key brings it back.
///   {"type": "FrontArrow", "KeyFOR1": "R", "KeyAB1": "Z", "KeyBAK1": "F", "arm": "Loader/Arms",
///    "plate": "Loader/Arms/Bucket", "Det": "Loader/Arms/TiltLever", "armSpeed": 18, ...}
#include "mechanisms/FollowerLinkage.h"
#include "platform/AudioSource.h"
#include "platform/HoldLatch.h"

namespace ly {

class TypeRegistry;

class FrontArrow : public FollowerLinkage {
public:
    Ref<Node> Pis1T, Pis2T, Pis1J, Pis2J, Pis1K, Pis2K, Pis1H, Pis2H, Pis1C, Pis2C; ///< strut pairs
    Ref<AudioSource> audioF;   ///< hydraulic drone, found on this object at start
    bool pressing = false;     ///< bucket-lower button held (runs indir)
    bool presiki = false;      ///< bucket-raise button held (runs kaldir)
    bool kova = false;         ///< arm button held (runs kovaindir)
    bool kovaa = false;        ///< arm button held (runs kovakaldir)

    FrontArrow() { drivenAxis = 0; }

    LY_HOLD_BUTTON(indirbuton, indirbutondur, pressing)
    LY_HOLD_BUTTON(kaldirbuton, kaldirbutondur, presiki)
    // Paired crosswise by name: the raise button runs the lowering step and the reverse.
    LY_HOLD_BUTTON(butononkovakaldir, butononkovakaldirdur, kova)
    LY_HOLD_BUTTON(butononkovaindir, butononkovaindirdur, kovaa)

    void onFirstFrame() override;
    void onFrame() override;
    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);

protected:
    void armStepped(float delta) override;
    void plateStepped(float, float) override;

private:
    void kovaindir() { armStep(+1); }
    void kovakaldir() { armStep(-1); }
    void indir() { plateStep(+1); }
    void kaldir() { plateStep(-1); }
};

} // namespace ly
