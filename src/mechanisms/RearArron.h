#pragma once
/// The backhoe's rear excavator arm: two stabiliser legs, the side-shift carriage (`arrow0`), four
/// clamped joints (`Arrow1` to `Arrow4`: swing, boom, dipper, bucket), the extending dipper
/// (`arrow5`), seven strut pairs, sixteen press-and-hold buttons and the hydraulic drone that
/// the front bucket, the jack legs and the thumb share. Keys work the drone (1.14 while a key
/// moves something, 1.0 when a direction key goes up); buttons leave it alone.
///   {"type": "RearArron", "targetA_L": "Rear/StabL/Leg", ..., "Arrow2": "Rear/Swing/Boom",
///    "KeyFOR_Arrow2": "I", "KeyAB_Arrow2": "C", "KeyBAK_Arrow2": "K", "speedRear_Arrow2": 20,
///    "minValue_Arrow2": -35, "maxValue_Arrow2": 40, "myRotAxis_Arrow2": "XAxis", ...}
#include "mechanisms/SideSlides.h"
#include "platform/AudioSource.h"
#include "platform/HoldLatch.h"

namespace ly {


class RearArron : public SideSlides {
public:
    enum class RotAxis_Arrow1 { XAxis = 0, YAxis = 1, ZAxis = 2 };
    enum class RotAxis_Arrow2 { XAxis = 0, YAxis = 1, ZAxis = 2 };
    enum class RotAxis_Arrow3 { XAxis = 0, YAxis = 1, ZAxis = 2 };
    enum class RotAxis_Arrow4 { XAxis = 0, YAxis = 1, ZAxis = 2 };

    Ref<Node> arrow0;          ///< side-shift carriage
    Key KeyFOR_Arrow = Key::None, KeyAB_Arrow = Key::None, KeyBAK_Arrow = Key::None;
    Vec3 forwardPos_Arrow, rearPos_Arrow;
    float speedRear_Arron = 0; ///< m/s

    Ref<Node> Arrow1;
    Key KeyFOR_Arrow1 = Key::None, KeyAB_Arrow1 = Key::None, KeyBAK_Arrow1 = Key::None;
    float speedRear_Arrow1 = 0; ///< degrees per second
    float minValue_Arrow1 = 0, maxValue_Arrow1 = 0;
    Vec3 myRotation_Arrow1;
    RotAxis_Arrow1 myRotAxis_Arrow1 = RotAxis_Arrow1::XAxis;

    Ref<Node> Arrow2;
    Key KeyFOR_Arrow2 = Key::None, KeyAB_Arrow2 = Key::None, KeyBAK_Arrow2 = Key::None;
    float speedRear_Arrow2 = 0;
    float minValue_Arrow2 = 0, maxValue_Arrow2 = 0;
    Vec3 myRotation_Arrow2;
    RotAxis_Arrow2 myRotAxis_Arrow2 = RotAxis_Arrow2::XAxis;

    Ref<Node> Arrow3;
    Key KeyFOR_Arrow3 = Key::None, KeyAB_Arrow3 = Key::None, KeyBAK_Arrow3 = Key::None;
    float speedRear_Arrow3 = 0;
    float minValue_Arrow3 = 0, maxValue_Arrow3 = 0;
    Vec3 myRotation_Arrow3;
    RotAxis_Arrow3 myRotAxis_Arrow3 = RotAxis_Arrow3::XAxis;

    Ref<Node> Arrow4;
    Key KeyFOR_Arrow4 = Key::None, KeyAB_Arrow4 = Key::None, KeyBAK_Arrow4 = Key::None;
    float speedRear_Arrow4 = 0;
    float minValue_Arrow4 = 0, maxValue_Arrow4 = 0;
    Vec3 myRotation_Arrow4;
    RotAxis_Arrow4 myRotAxis_Arrow4 = RotAxis_Arrow4::XAxis;

    Ref<Node> arrow5;          ///< extending dipper
    Key KeyFOR_Arrow5 = Key::None, KeyAB_Arrow5 = Key::None, KeyBAK_Arrow5 = Key::None;
    Vec3 forwardPos_Arrow5, rearPos_Arrow5;
    float speedRear_Arron5 = 0; ///< m/s

    Ref<Node> Piston1F, Piston2F, Piston1G, Piston2G, Piston1B, Piston2B, Piston1D, Piston2D,
        Piston1C, Piston2C, Det1D, Det2D, Det1C, Det2C; ///< strut pairs
    Ref<AudioSource> audioF;   ///< hydraulic drone, found on this object at start; shared

    bool solkaldir = false, solindir = false, sagkaldir = false, sagindir = false;
    bool kepceac = false, kepcekapat = false, kepcesol = false, kepcesag = false;
    bool bombirileri = false, bombirgeri = false, bomikiileri = false, bomikigeri = false;
    bool bombac = false, bombkapat = false, arkakovaac = false, arkakovakapat = false;

    /// The shared hydraulic drone (null before start or without a source).
    AudioSource* drone() const { return audioF.get(); }

    // One press of a stabiliser button moves both legs.
    void arkakaldirbuton() { solkaldir = sagkaldir = true; }
    void arkakaldirbutondur() { solkaldir = sagkaldir = false; }
    void arkaindirbuton() { solindir = sagindir = true; }
    void arkaindirdurbuton() { solindir = sagindir = false; }
    LY_HOLD_BUTTON(kepcebirac, kepcebiracdur, kepceac)
    LY_HOLD_BUTTON(kepcekapats, kepcekapatdur, kepcekapat)
    LY_HOLD_BUTTON(arkakepcesabirsol, arkakepcesabirsoldur, kepcesol)
    LY_HOLD_BUTTON(arkakepcesabitsag, arkakepcesabitsagdur, kepcesag)
    LY_HOLD_BUTTON(bombirileriac, bombirileriacdur, bombirileri)
    LY_HOLD_BUTTON(bombirgeriac, bombirgeriacdur, bombirgeri)
    LY_HOLD_BUTTON(bomikiileriac, bomikiileriacdur, bomikiileri)
    LY_HOLD_BUTTON(bomikigeriac, bomikigeriacdur, bomikigeri)
    // The boom has a second pair of buttons driving the same joint.
    LY_HOLD_BUTTON(bomkokac, bombacdur, bombac)
    LY_HOLD_BUTTON(bomkokkapat, bombkokkapatdur, bombkapat)
    LY_HOLD_BUTTON(arkabomacs, arkabomacdur, arkakovaac)
    LY_HOLD_BUTTON(arkabomkapat, arkabomkapatdur, arkakovakapat)

    void RearliftupL() { slideLeft(+1); }
    void RearliftdowenL() { slideLeft(-1); }
    void RearliftupR() { slideRight(+1); }
    void RearliftdowenR() { slideRight(-1); }
    void Arrow0up();
    void Arrow0dowen();
    void Arrow1up() { turnArrow1(+1); }
    void Arrow1dowen() { turnArrow1(-1); }
    void Arrow2up() { turnArrow2(+1); }
    void Arrow2dowen() { turnArrow2(-1); }
    void Arrow3up() { turnArrow3(+1); }
    void Arrow3dowen() { turnArrow3(-1); }
    void Arrow4up() { turnArrow4(+1); }
    void Arrow4dowen() { turnArrow4(-1); }
    void Arrow5up();
    void Arrow5dowen();

    void onFirstFrame() override;
    void onFrame() override;
    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);

private:
    void turnArrow1(float sign);
    void turnArrow2(float sign);
    void turnArrow3(float sign);
    void turnArrow4(float sign);
};

} // namespace ly
