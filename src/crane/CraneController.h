#pragma once
/// Everything above the carrier's chassis: slewing, luffing and telescoping the boom, the four
/// outriggers, the hoist rope and hook, and the cable lines. Driven every frame by keys (gated by
/// crane power) and by touch latches (not gated). Each motion step raises the carrier's engine
/// pitch and moves the crane panel's indicators.
#include <vector>

#include "platform/Component.h"
#include "platform/HoldLatch.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "vehicles/CraneOperation.h"

namespace ly {

class CarControllerCrane;
class HookCrane;
class InfoPanelCrane;
class KeyController;
class LineRenderer;
class ONOFFTruckCrane;
class RigidBody;
class TypeRegistry;

class CraneController : public Behaviour, public CraneOperation {
public:
    Ref<KeyController> keyControllerScript;
    Ref<ONOFFTruckCrane> oNOFFTruckCraneScripr;     ///< receives the hook's kinematic state
    Ref<InfoPanelCrane> InfoPanelCraneScript;
    Ref<CarControllerCrane> carControllerCraneScript; ///< its engine sound's pitch rises with crane work

    Ref<Node> rotationCrane;       ///< the slewing superstructure
    float speedRotationCrane = 0;  ///< degrees per second
    Ref<Node> arrow0;              ///< the boom's luffing pivot (local x angle = luff angle)
    /// Luff bounds, degrees. The angle read from arrow0 at start (in [0, 360)) is clamped into
    /// them at the first luff step, so a boom resting at 0 takes bounds such as [-76, 0].
    float minValueArrow0 = 0;
    float maxValueArrow0 = 0;
    float speedArrow0 = 0;         ///< degrees per second
    Ref<Node> pisA;                ///< luffing cylinder halves (optional)
    Ref<Node> pisB;

    std::vector<Ref<Node>> arrowFor; ///< the four telescopic sections
    Vec3 forArrow_0, backArrow_0, forArrow_1, backArrow_1; ///< local-position targets of each section
    Vec3 forArrow_2, backArrow_2, forArrow_3, backArrow_3;
    float speedArrowFor = 0;       ///< m/s

    bool onHook_Bool = true;       ///< the hook is stowed
    Ref<RigidBody> arrowToHook;    ///< boom-head body the hook's joint connects to
    Ref<Node> dopCable;            ///< extra cable piece shown while the hook is stowed by key
    Ref<Node> hook;                ///< hook body (rigid body + HookCrane)
    Ref<Node> onHookPoint;         ///< stowage pose of the hook
    float limitHook = 0;           ///< m, rope length: the hook joint's linear limit
    float speedHoock = 0;          ///< m/s, rope speed
    Ref<HookCrane> hookCraneScript;

    Ref<Node> rackFL;  Vec3 uPRackFL, downRackFL;          ///< jacks and their up/down targets
    Ref<Node> rackFR;  Vec3 uPRackFR, downRackFR;
    Ref<Node> rackBL;  Vec3 uPRackBL, downRackBL;
    Ref<Node> rackBR;  Vec3 uPRackBR, downRackBR;
    Ref<Node> supportFL;  Vec3 forSupportFL, backSupportFL; ///< beams and their for/back targets
    Ref<Node> supportFR;  Vec3 forSupportFR, backSupportFR;
    Ref<Node> supportBL;  Vec3 forSupportBL, backSupportBL;
    Ref<Node> supportBR;  Vec3 forSupportBR, backSupportBR;
    float speedRack = 0;           ///< m/s, jacks
    float speedSupport = 0;        ///< m/s, beams

    bool onOffCrane_Bool = false;  ///< crane operation is on (written by the power controller)

    Ref<LineRenderer> cableArrow1, cableHook1, cableHook2, cableHook3, cableHook4;
    Ref<Node> pointCable_1A, pointCable_2A;
    Ref<Node> pointHook1A, pointHook2A, pointHook1B, pointHook2B;
    Ref<Node> pointHook1C, pointHook2C, pointHook1D, pointHook2D;

    // Boom motions.
    void Arron0UP();
    void Arron0DOWN();
    void ArrowFor();
    void SoundPitchCraneON();
    // Outriggers.
    void RackFL(); void RackFR(); void RackBL(); void RackBR();
    void SupportFL(); void SupportFR(); void SupportBL(); void SupportBR();
    // Hook and cables.
    void OnOffHook();
    void hokac();
    void hokkapat();
    void CheckIsKin();
    void ArrowCableLine();
    void HookCableLine1(); void HookCableLine2(); void HookCableLine3(); void HookCableLine4();

    // Touch buttons: press sets a latch, release clears it.
    LY_HOLD_BUTTON(ayakgenisac, ayakgenisacdur, ayakgenislet)
    LY_HOLD_BUTTON(ayakdaraltkapat, ayakdaraltkapatdur, ayakdaralt)
    LY_HOLD_BUTTON(ayaklariactir, ayaklaractirdur, ayaklarac)
    LY_HOLD_BUTTON(ayaklarikapattir, ayaklarkapattirdur, ayaklarkapat)
    LY_HOLD_BUTTON(koluzatac, koluzaltdur, koluzat)
    LY_HOLD_BUTTON(kolkisaltac, kolkisaltdur, kolkisalt)
    LY_HOLD_BUTTON(koluindir, kolindirdur, kolindir)
    LY_HOLD_BUTTON(kolukaldir, kolkaldirdur, kolkaldir)
    LY_HOLD_BUTTON(kabinsagac, kabinsagacdur, kabinsag)
    LY_HOLD_BUTTON(kabinsolac, kabinsolacdur, kabinsol)
    LY_HOLD_BUTTON(halatindirac, halatindiracdur, halatindir)
    LY_HOLD_BUTTON(halatkaldirac, halatkaldiracdur, halatkaldir)

    // What the latches run each frame.
    void ayaksistemgenislet();
    void ayaksistemdaralt();
    void ayaksistemac();
    void ayaksistemkapat();
    void kolsistemuzat();
    void kolsistemkisalt();
    void kolsistemindir();
    void kolsistemkaldir();
    void kabinsagcalistir();
    void kabinsolcalistir();
    void halatsistemindir();
    void halatsistemkaldir();

    // As the power and mode controller sees the crane.
    void setOnOffCrane(bool on) override { onOffCrane_Bool = on; }
    bool hookStowed() const override { return onHook_Bool; }
    bool craneOn() const override { return onOffCrane_Bool; }

    void onFirstFrame() override;
    void onFrame() override;
    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);

private:
    struct Outrigger {
        Ref<Node> CraneController::*part;
        Vec3 CraneController::*first;  ///< up-target (jack) / for-target (beam)
        Vec3 CraneController::*second; ///< down-target / back-target
        bool CraneController::*flag;
    };
    static const Outrigger kRacks[4];
    static const Outrigger kSupports[4];

    static const HeldMotion<CraneController> kHeldMotions[12];

    void keyboard();
    void slewStep(float sign);
    void luffStep(float sign);
    void telescopeStep(bool toFor);
    void ropeStep(float sign);
    void releaseSequence();
    void stowSequence();
    void hookKeys();
    void outriggerKeys();
    void stepPart(const Outrigger& o, float speed, bool toFirst);
    void drawCable(LineRenderer* line, Node* a, Node* b);
    RigidBody* hookBody() const;

    Vec3 myRotationArrow0;
    bool arrowFor_Bool = true;
    bool stopHook = true;
    bool startArrow_Bool = false;
    bool rackFL_Bool = true, rackFR_Bool = true, rackBL_Bool = true, rackBR_Bool = true;
    bool supportFL_Bool = true, supportFR_Bool = true, supportBL_Bool = true, supportBR_Bool = true;
    bool kolindir = false, kolkaldir = false, kabinsag = false, kabinsol = false;
    bool halatindir = false, halatkaldir = false, koluzat = false, kolkisalt = false;
    bool ayaklarac = false, ayaklarkapat = false, ayakgenislet = false, ayakdaralt = false;
};

} // namespace ly
