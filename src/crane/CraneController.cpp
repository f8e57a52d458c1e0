/*
 * Runs a crane's motions: slewing, luffing, telescoping, the hoist rope, the hook and the
 * outriggers. Each frame applies the held touch latches first, then updates the hook state, the
 * cable lines and the rope limit, and reads the keyboard last. Touch and keys meet in shared step
 * methods, which move parts by speed times frame time; the boom steps also raise the engine pitch
 * and feed the info panel. Between frames, onHook_Bool remembers whether the hook is stowed,
 * startArrow_Bool whether boom and rope keys are live, and stopHook whether the rope keys may haul
 * in.
 */
#include "crane/CraneController.h"

#include "crane/HookCrane.h"
#include "crane/InfoPanelCrane.h"
#include "crane/LoadMomentIndicator.h"
#include "platform/ConfigurableJoint.h"
#include "platform/ClampedJoint.h"
#include "platform/ConstantForce.h"
#include "platform/Input.h"
#include "platform/KeyChord.h"
#include "platform/KeyController.h"
#include "platform/LineRenderer.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"
#include "platform/StepToward.h"
#include "platform/StrutPair.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/ONOFFTruckCrane.h"

namespace ly {

// Member pointers let one routine drive all four corners. The order FL, FR, BL, BR is shared with
// the key tables in outriggerKeys(), so rows must be kept in step. The second column is the
// position a part moves to when its flag is true, the third when it is false.
const CraneController::Outrigger CraneController::kRacks[4] = {
    {&CraneController::rackFL, &CraneController::uPRackFL, &CraneController::downRackFL, &CraneController::rackFL_Bool},
    {&CraneController::rackFR, &CraneController::uPRackFR, &CraneController::downRackFR, &CraneController::rackFR_Bool},
    {&CraneController::rackBL, &CraneController::uPRackBL, &CraneController::downRackBL, &CraneController::rackBL_Bool},
    {&CraneController::rackBR, &CraneController::uPRackBR, &CraneController::downRackBR, &CraneController::rackBR_Bool},
};
const CraneController::Outrigger CraneController::kSupports[4] = {
    {&CraneController::supportFL, &CraneController::forSupportFL, &CraneController::backSupportFL, &CraneController::supportFL_Bool},
    {&CraneController::supportFR, &CraneController::forSupportFR, &CraneController::backSupportFR, &CraneController::supportFR_Bool},
    {&CraneController::supportBL, &CraneController::forSupportBL, &CraneController::backSupportBL, &CraneController::supportBL_Bool},
    {&CraneController::supportBR, &CraneController::forSupportBR, &CraneController::backSupportBR, &CraneController::supportBR_Bool},
};

// ---- frame ---------------------------------------------------------------------------------

void CraneController::onFirstFrame() {
    // luffStep() changes only x but writes the whole vector back, so without this copy the first
    // luff step would overwrite the y and z angles the boom was placed with.
    if (arrow0) myRotationArrow0 = arrow0->localEulerAngles();
}

// The touch latches run first, in this order, before any key.
const HeldMotion<CraneController> CraneController::kHeldMotions[12] = {
    {&CraneController::ayakgenislet, &CraneController::ayaksistemgenislet},
    {&CraneController::ayakdaralt, &CraneController::ayaksistemdaralt},
    {&CraneController::ayaklarac, &CraneController::ayaksistemac},
    {&CraneController::ayaklarkapat, &CraneController::ayaksistemkapat},
    {&CraneController::koluzat, &CraneController::kolsistemuzat},
    {&CraneController::kolkisalt, &CraneController::kolsistemkisalt},
    {&CraneController::kolindir, &CraneController::kolsistemindir},
    {&CraneController::kolkaldir, &CraneController::kolsistemkaldir},
    {&CraneController::kabinsag, &CraneController::kabinsagcalistir},
    {&CraneController::kabinsol, &CraneController::kabinsolcalistir},
    {&CraneController::halatindir, &CraneController::halatsistemindir},
    {&CraneController::halatkaldir, &CraneController::halatsistemkaldir},
};

void CraneController::onFrame() {
    runHeldMotions(*this, kHeldMotions);
    CheckIsKin();
    // The lines are drawn after the touch motions but before the keys, so a motion made by key
    // reaches the cables one frame later.
    ArrowCableLine();
    HookCableLine1();
    HookCableLine2();
    HookCableLine3();
    HookCableLine4();
    // Judged before the keys are read, so the step that crosses zero still runs: at limitHook 0.01
    // a haul of 0.02 is allowed, and the key is blocked on a later frame that finds the value
    // below zero.
    stopHook = !(limitHook < 0);
    keyboard();
}

// The test of the key record also covers hookKeys() and outriggerKeys(), which use it unchecked.
// Those two stand outside the startArrow_Bool block because that flag is false while the hook is
// stowed, and the hook key is what sets it true again.
void CraneController::keyboard() {
    KeyController* k = keyControllerScript.get();
    if (!k || !onOffCrane_Bool) return;
    if (startArrow_Bool) {
        // Left wins when both keys are held, as arrowUp does over arrowDown below.
        if (Input::held(k->rotationCraneLeft)) slewStep(+1);
        else if (Input::held(k->rotationCraneRight)) slewStep(-1);

        if (Input::held(k->arrowUp)) Arron0UP();
        else if (Input::held(k->arrowDown)) Arron0DOWN();

        if (int dir = chordDirection(k->arrowForward_A, k->arrowBack_B, k->arrow_AB)) telescopeStep(dir > 0);

        int rope = chordDirection(k->hookUp_A, k->hookDown_B, k->hook_AB);
        // A positive direction pays rope out. Only hauling in asks stopHook, so the rope can be
        // let out again once limitHook has dropped below zero.
        if (rope > 0) ropeStep(+1);
        else if (rope < 0 && stopHook) ropeStep(-1);
    }
    hookKeys();
    outriggerKeys();
}

// ---- boom ----------------------------------------------------------------------------------

void CraneController::slewStep(float sign) {
    // There is no load moment check here, unlike in the other boom and rope steps: slewing changes
    // neither the boom's angle nor its length.
    float dt = Time::deltaTime();
    if (rotationCrane) rotationCrane->rotate({0, sign * speedRotationCrane * dt, 0}, true);
    SoundPitchCraneON();
    if (InfoPanelCrane* p = InfoPanelCraneScript.get()) {
        // The indicator turns against the crane's sign and at the panel's own speed, so the two
        // angles are proportional rather than equal.
        p->rotZ -= sign * p->speesRotation * dt;
        p->IndicatorCraneRot();
    }
}

void CraneController::Arron0UP() { luffStep(+1); }
void CraneController::Arron0DOWN() { luffStep(-1); }

// Only the positive direction can be refused by the load moment check, and then angle, sound and
// panel all stay as they were. The negative one is let through, so an overloaded crane can still
// be moved back.
void CraneController::luffStep(float sign) {
    if (sign > 0 && !LoadMomentIndicator::mayRaiseMoment(*this)) return; // lowering the boom
    float dt = Time::deltaTime();
    // Steps the stored angle, not one read back from the node, and keeps it between the two
    // limits.
    myRotationArrow0.x = clampedStep(myRotationArrow0.x, sign * speedArrow0 * dt, minValueArrow0, maxValueArrow0);
    if (arrow0) arrow0->setLocalEulerAngles(myRotationArrow0);
    SoundPitchCraneON();
    if (InfoPanelCrane* p = InfoPanelCraneScript.get()) {
        // An increasing angle moves the luff indicator down its track and counts the meter down.
        p->arrowPos2 -= sign * p->speesArrowPos2 * dt;
        p->InMeter();
        p->IndicatorCranePos2();
        p->meterArrowPos2 -= int(sign);
    }
}

// Moves up to four boom sections at once, each toward its own target at the same speed.
// arrowFor_Bool serves as the row index: false picks the backArrow targets, true the forArrow
// ones. A shorter list or an empty entry is tolerated.
void CraneController::ArrowFor() {
    const Vec3 CraneController::*targets[2][4] = {
        {&CraneController::backArrow_0, &CraneController::backArrow_1, &CraneController::backArrow_2, &CraneController::backArrow_3},
        {&CraneController::forArrow_0, &CraneController::forArrow_1, &CraneController::forArrow_2, &CraneController::forArrow_3}};
    for (size_t i = 0; i < 4 && i < arrowFor.size(); ++i) {
        Node* section = arrowFor[i].get();
        if (!section) continue;
        stepLocalToward(section, this->*targets[arrowFor_Bool][i], speedArrowFor, Time::deltaTime());
    }
}

// Only one direction is subject to the load moment check. A refusal returns before the sections
// move and before the new direction is stored.
void CraneController::telescopeStep(bool toFor) {
    if (!toFor && !LoadMomentIndicator::mayRaiseMoment(*this)) return; // extending the boom
    // The sections move by the direction of the previous command; the new one is stored after,
    // so a reversal still moves one frame's step the old way.
    ArrowFor();
    SoundPitchCraneON();
    if (InfoPanelCrane* p = InfoPanelCraneScript.get()) {
        float sign = toFor ? 1.0f : -1.0f;
        p->arrowPos1 -= sign * p->speesArrowPos1 * Time::deltaTime();
        p->InMeter();
        p->IndicatorCranePos1();
        p->meterArrowPos1 -= int(sign);
    }
    // Has to stay behind ArrowFor(). With the flag true and toFor false, this frame still steps
    // toward the forArrow targets, and the next one toward backArrow.
    arrowFor_Bool = toFor;
}

// Each call closes part of the gap to 1.89: from pitch 1.0 with a frame of 0.02 s, t is 0.016 and
// the pitch becomes about 1.014. The cap on t stops a frame longer than 1.25 s from overshooting.
// Several motions in one frame each call this, so the pitch then climbs faster.
void CraneController::SoundPitchCraneON() {
    CarControllerCrane* car = carControllerCraneScript.get();
    if (!car) return;
    float t = std::min(Time::deltaTime() * 0.8f, 1.0f);
    float p = car->enginePitch();
    car->setEnginePitch(p + (1.89f - p) * t);
}

void CraneController::onAfterFrame() {
    // Done after onFrame() so that the struts are aligned with the boom where this frame's motions
    // left it.
    alignStrutPair(pisA.get(), pisB.get());
}

// ---- outriggers ----------------------------------------------------------------------------

void CraneController::stepPart(const Outrigger& o, float speed, bool toFirst) {
    stepLocalToward((this->*o.part).get(), toFirst ? this->*o.first : this->*o.second, speed, Time::deltaTime());
}

// These eight steps follow the stored flag without changing it, so a part carries on in the
// direction its flag last took.
void CraneController::RackFL() { stepPart(kRacks[0], speedRack, rackFL_Bool); }
void CraneController::RackFR() { stepPart(kRacks[1], speedRack, rackFR_Bool); }
void CraneController::RackBL() { stepPart(kRacks[2], speedRack, rackBL_Bool); }
void CraneController::RackBR() { stepPart(kRacks[3], speedRack, rackBR_Bool); }
void CraneController::SupportFL() { stepPart(kSupports[0], speedSupport, supportFL_Bool); }
void CraneController::SupportFR() { stepPart(kSupports[1], speedSupport, supportFR_Bool); }
void CraneController::SupportBL() { stepPart(kSupports[2], speedSupport, supportBL_Bool); }
void CraneController::SupportBR() { stepPart(kSupports[3], speedSupport, supportBR_Bool); }

void CraneController::outriggerKeys() {
    using K = KeyController;
    // Needs no test, because keyboard() returns early when there is no key record.
    const KeyController& k = *keyControllerScript;
    // One row per corner, in the order of kRacks: the two direction keys, then the chord's enable
    // key.
    static const Key K::* const jackKeys[4][3] = {
        {&K::supportsFL_A, &K::supportsFL_B, &K::supportsFL_AB}, {&K::supportsFR_A, &K::supportsFR_B, &K::supportsFR_AB},
        {&K::supportsBL_A, &K::supportsBL_B, &K::supportsBL_AB}, {&K::supportsBR_A, &K::supportsBR_B, &K::supportsBR_AB}};
    static const Key K::* const beamKeys[4][3] = {
        {&K::supportsLiftFL_A, &K::supportsLiftFL_B, &K::supportsLiftFL_AB},
        {&K::supportsLiftFR_A, &K::supportsLiftFR_B, &K::supportsLiftFR_AB},
        {&K::supportsLiftBL_A, &K::supportsLiftBL_B, &K::supportsLiftBL_AB},
        {&K::supportsLiftBR_A, &K::supportsLiftBR_B, &K::supportsLiftBR_AB}};
    // A jack takes its new direction before its step; a beam only after it, so a beam's first
    // frame after a change of direction still goes the old way.
    for (int i = 0; i < 4; ++i) {
        // A zero direction means no complete chord: the jack stays where it is and its flag keeps
        // the last direction.
        if (int dir = chordDirection(k.*jackKeys[i][0], k.*jackKeys[i][1], k.*jackKeys[i][2])) {
            this->*kRacks[i].flag = dir > 0;
            stepPart(kRacks[i], speedRack, dir > 0);
            SoundPitchCraneON();
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (int dir = chordDirection(k.*beamKeys[i][0], k.*beamKeys[i][1], k.*beamKeys[i][2])) {
            // With the flag true and a new negative direction, this step still goes toward the
            // forSupport position. The flag turns false below, and the next frame goes toward
            // backSupport.
            stepPart(kSupports[i], speedSupport, this->*kSupports[i].flag);
            SoundPitchCraneON();
            this->*kSupports[i].flag = dir > 0;
        }
    }
}

// ---- hoist rope and hook -------------------------------------------------------------------

RigidBody* CraneController::hookBody() const {
    return hook ? hook->getComponent<RigidBody>() : nullptr;
}

void CraneController::ropeStep(float sign) {
    if (sign < 0 && !LoadMomentIndicator::mayRaiseMoment(*this)) return; // hauling in
    // limitHook grows as rope is paid out and shrinks as it is hauled in: at a speed of 0.5 and a
    // frame of 0.02 s, one step is 0.01. The change comes before UpDownHook(), so the hook script
    // is called with the new value in place.
    limitHook += sign * speedHoock * Time::deltaTime();
    if (HookCrane* h = hookCraneScript.get()) h->UpDownHook();
    SoundPitchCraneON();
}

// Turns the stowed hook into a body hanging from the boom. Without both the node and its rigid
// body nothing is changed.
void CraneController::releaseSequence() {
    Node* h = hook.get();
    RigidBody* body = hookBody();
    if (!h || !body) return;
    // A kinematic body does not answer to forces or joints, so this has to be off for the hook to
    // hang.
    body->setKinematic(false);
    // One rope joint per hook: a second release keeps the joint the hook already hangs on.
    if (!h->getComponent<ConfigurableJoint>()) {
        auto* joint = h->addComponent<ConfigurableJoint>();
        // With x and z locked and y limited, the hook can shift against the connected body only
        // along the joint's y axis. The angular lock keeps it from spinning about that axis.
        joint->xMotion = JointMotion::Locked;
        joint->yMotion = JointMotion::Limited;
        joint->zMotion = JointMotion::Locked;
        joint->angularYMotion = JointMotion::Locked;
        joint->connectedBody = arrowToHook.get();
        joint->anchor = {0, 0.62f, 0};
    }
    body->drag = 2;
    // Guarded like the joint, so a repeated release does not stack a second force.
    if (!h->getComponent<ConstantForce>()) h->addComponent<ConstantForce>();
}

// Undoes the release: joint and force are removed, the body becomes kinematic, and the hook is put
// at its stowing point. Removing the joint also lets the next release build a new one. The drag
// set on release is left as it is.
void CraneController::stowSequence() {
    Node* h = hook.get();
    if (!h) return;
    if (auto* joint = h->getComponent<ConfigurableJoint>()) World::destroy(joint);
    if (auto* force = h->getComponent<ConstantForce>()) World::destroy(force);
    if (RigidBody* body = hookBody()) body->setKinematic(true);
    if (Node* point = onHookPoint.get()) h->setPositionAndRotation(point->position(), point->rotation());
}

// Reads onHook_Bool as the state before the change: true means stowed, so the hook is released.
// hookKeys() therefore flips the flag only after this call; flipping it first would run the
// opposite sequence.
void CraneController::OnOffHook() {
    if (onHook_Bool) releaseSequence();
    else stowSequence();
}

// These two run the bare sequence and leave onHook_Bool, startArrow_Bool and dopCable untouched.
void CraneController::hokac() { releaseSequence(); }
void CraneController::hokkapat() { stowSequence(); }

// Takes the hook's state from the body rather than from onHook_Bool, so the power switch also
// follows a hook moved by hokac() or hokkapat(). True means stowed.
void CraneController::CheckIsKin() {
    ONOFFTruckCrane* power = oNOFFTruckCraneScripr.get();
    RigidBody* body = hookBody();
    if (power && body) power->checkOoOffCraneTruck = body->isKinematic;
}

void CraneController::hookKeys() {
    KeyController* k = keyControllerScript.get();
    if (!Input::pressed(k->onOffHook)) return;
    // Releasing needs no further condition, while stowing also needs the info panel's indicator to
    // be on. Either way dopCable is shown only with the hook stowed, and the boom and rope keys
    // work only with it released.
    if (onHook_Bool) {
        OnOffHook();
        if (dopCable) dopCable->setActive(false);
        startArrow_Bool = true;
        onHook_Bool = false;
    } else if (InfoPanelCraneScript && InfoPanelCraneScript->OnOffHoohIndicator_Bool) {
        OnOffHook();
        if (dopCable) dopCable->setActive(true);
        startArrow_Bool = false;
        onHook_Bool = true;
    }
}

// The line holds copies of the two positions and does not follow the nodes, which is why it is
// drawn again every frame. If an end is missing, the line keeps its last points.
void CraneController::drawCable(LineRenderer* line, Node* a, Node* b) {
    if (!line || !a || !b) return;
    line->setPositionCount(2);
    line->setPosition(0, a->position());
    line->setPosition(1, b->position());
}

void CraneController::ArrowCableLine() { drawCable(cableArrow1.get(), pointCable_1A.get(), pointCable_2A.get()); }
void CraneController::HookCableLine1() { drawCable(cableHook1.get(), pointHook1A.get(), pointHook2A.get()); }
void CraneController::HookCableLine2() {
    // Set anew each frame, so a width given to this cable elsewhere does not last.
    if (cableHook2) cableHook2->widthMultiplier = 0.017f;
    drawCable(cableHook2.get(), pointHook1B.get(), pointHook2B.get());
}
void CraneController::HookCableLine3() { drawCable(cableHook3.get(), pointHook1C.get(), pointHook2C.get()); }
void CraneController::HookCableLine4() { drawCable(cableHook4.get(), pointHook1D.get(), pointHook2D.get()); }

// ---- touch latches ------------------------------------------------------------------------

// The touch beam buttons move all four beams without touching their direction flags or the pitch.
void CraneController::ayaksistemgenislet() {
    // As the flags stay put, a beam key pressed afterwards makes its first step in the direction
    // the flag held before the touch.
    for (const auto& o : kSupports) stepPart(o, speedSupport, true);
}
void CraneController::ayaksistemdaralt() {
    for (const auto& o : kSupports) stepPart(o, speedSupport, false);
}
void CraneController::ayaksistemac() {
    for (const auto& o : kRacks) {
        // Unlike the beams, the jacks do take the new direction, so a later RackFL() or its
        // siblings go on the same way.
        this->*o.flag = true;
        stepPart(o, speedRack, true);
        SoundPitchCraneON();
    }
}
void CraneController::ayaksistemkapat() {
    for (const auto& o : kRacks) {
        this->*o.flag = false;
        stepPart(o, speedRack, false);
        SoundPitchCraneON();
    }
}
// The touch motions from here on go through the same steps as the keys, so the load moment checks
// inside those steps hold for them too.
void CraneController::kolsistemuzat() { telescopeStep(true); }
void CraneController::kolsistemkisalt() { telescopeStep(false); }
void CraneController::kolsistemindir() { Arron0DOWN(); }
void CraneController::kolsistemkaldir() { Arron0UP(); }
void CraneController::kabinsagcalistir() { slewStep(+1); }
void CraneController::kabinsolcalistir() { slewStep(-1); }
void CraneController::halatsistemindir() { ropeStep(+1); }
void CraneController::halatsistemkaldir() { ropeStep(-1); }

// ---- registration --------------------------------------------------------------------------

void CraneController::registerType(TypeRegistry& r) {
    // Data calls registered methods by name, as a button's onClick does, so renaming one here also
    // means changing the data that names it.
    LY_TYPE(r, CraneController)
        LY_FIELDS(keyControllerScript, oNOFFTruckCraneScripr, InfoPanelCraneScript,
                  carControllerCraneScript, rotationCrane, speedRotationCrane, arrow0,
                  minValueArrow0, maxValueArrow0, speedArrow0)
        LY_STATE(myRotationArrow0)
        LY_FIELDS(pisA, pisB, arrowFor, forArrow_0, backArrow_0, forArrow_1, backArrow_1,
                  forArrow_2, backArrow_2, forArrow_3, backArrow_3, speedArrowFor)
        LY_STATE(arrowFor_Bool)
        LY_FIELDS(onHook_Bool, arrowToHook, dopCable, hook, onHookPoint, limitHook)
        LY_STATE(stopHook)
        LY_FIELDS(speedHoock, hookCraneScript)
        LY_STATE(startArrow_Bool)
        LY_FIELDS(rackFL, uPRackFL, downRackFL)
        LY_STATE(rackFL_Bool)
        LY_FIELDS(rackFR, uPRackFR, downRackFR)
        LY_STATE(rackFR_Bool)
        LY_FIELDS(rackBL, uPRackBL, downRackBL)
        LY_STATE(rackBL_Bool)
        LY_FIELDS(rackBR, uPRackBR, downRackBR)
        LY_STATE(rackBR_Bool)
        LY_FIELDS(supportFL, forSupportFL, backSupportFL)
        LY_STATE(supportFL_Bool)
        LY_FIELDS(supportFR, forSupportFR, backSupportFR)
        LY_STATE(supportFR_Bool)
        LY_FIELDS(supportBL, forSupportBL, backSupportBL)
        LY_STATE(supportBL_Bool)
        LY_FIELDS(supportBR, forSupportBR, backSupportBR)
        LY_STATE(supportBR_Bool)
        LY_FIELDS(speedRack, speedSupport, onOffCrane_Bool, cableArrow1, cableHook1, cableHook2,
                  cableHook3, cableHook4, pointCable_1A, pointCable_2A, pointHook1A, pointHook2A,
                  pointHook1B, pointHook2B, pointHook1C, pointHook2C, pointHook1D, pointHook2D)
        LY_STATES(kolindir, kolkaldir, kabinsag, kabinsol, halatindir, halatkaldir, koluzat,
                  kolkisalt, ayaklarac, ayaklarkapat, ayakgenislet, ayakdaralt)
        LY_METHODS(Arron0UP, Arron0DOWN, ArrowFor, SoundPitchCraneON, RackFL, RackFR, RackBL,
                   RackBR, SupportFL, SupportFR, SupportBL, SupportBR, OnOffHook, hokac, hokkapat,
                   CheckIsKin, ArrowCableLine, HookCableLine1, HookCableLine2, HookCableLine3,
                   HookCableLine4, ayakgenisac, ayakgenisacdur, ayakdaraltkapat,
                   ayakdaraltkapatdur, ayaklariactir, ayaklaractirdur, ayaklarikapattir,
                   ayaklarkapattirdur, koluzatac, koluzaltdur, kolkisaltac, kolkisaltdur,
                   koluindir, kolindirdur, kolukaldir, kolkaldirdur, kabinsagac, kabinsagacdur,
                   kabinsolac, kabinsolacdur, halatindirac, halatindiracdur, halatkaldirac,
                   halatkaldiracdur, ayaksistemgenislet, ayaksistemdaralt, ayaksistemac,
                   ayaksistemkapat, kolsistemuzat, kolsistemkisalt, kolsistemindir,
                   kolsistemkaldir, kabinsagcalistir, kabinsolcalistir, halatsistemindir,
                   halatsistemkaldir);
}

} // namespace ly
