// Slewing, luffing, telescoping and the outriggers: keys, chords, pairs, gating and touch latches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crane/CraneFixture.h"
#include "platform/AudioSource.h"
#include "platform/LineRenderer.h"
#include "platform/ui/Text.h"

using namespace ly;
using namespace ly::test;

namespace {
using KeyField = Key KeyController::*;

struct Motion {
    float slew = 0, luff = 0, section0 = 0, rope = 0, rackFL = 0;
};

Motion measure(CraneRig& rig, const std::vector<KeyField>& keys) {
    Motion before{rig.slew(), rig.luff(), rig.section(0), rig.crane()->limitHook,
                  rig.node("/Crane/Out/BeamFL/RackFL")->localPosition().y};
    for (KeyField k : keys) rig.down(rig.keys()->*k);
    rig.step();
    for (KeyField k : keys) rig.up(rig.keys()->*k);
    return {rig.slew() - before.slew, rig.luff() - before.luff, rig.section(0) - before.section0,
            rig.crane()->limitHook - before.rope,
            rig.node("/Crane/Out/BeamFL/RackFL")->localPosition().y - before.rackFL};
}
} // namespace

TEST(CraneKeys, PairsChordsAndGates) {
    using K = KeyController;
    struct Case {
        const char* what;
        std::vector<KeyField> keys;
        bool power, released;
        Motion expect;
    };
    const Case cases[] = {
        {"both slew keys: left only", {&K::rotationCraneLeft, &K::rotationCraneRight}, true, true, {3, 0, 0, 0, 0}},
        {"right slew key", {&K::rotationCraneRight}, true, true, {357, 0, 0, 0, 0}},
        {"both luff keys: up only", {&K::arrowUp, &K::arrowDown}, true, true, {0, 1, 0, 0, 0}},
        {"both telescope keys: for-targets only", {&K::arrowForward_A, &K::arrowBack_B, &K::arrow_AB}, true, true, {0, 0, -0.1f, 0, 0}},
        {"telescope key without its enable key", {&K::arrowBack_B}, true, true, {}},
        {"telescope enable key alone", {&K::arrow_AB}, true, true, {}},
        {"both rope keys: pay-out only", {&K::hookUp_A, &K::hookDown_B, &K::hook_AB}, true, true, {0, 0, 0, 0.3f, 0}},
        {"rope key without its enable key", {&K::hookUp_A}, true, true, {}},
        {"both jack keys: A only", {&K::supportsFL_A, &K::supportsFL_B, &K::supportsFL_AB}, true, true, {0, 0, 0, 0, -0.1f}},
        {"jack enable key alone", {&K::supportsFL_AB}, true, true, {}},
        {"power off: no key works", {&K::rotationCraneLeft, &K::arrowUp, &K::supportsFL_A, &K::supportsFL_AB}, false, true, {}},
        {"hook stowed: boom and rope keys do nothing", {&K::rotationCraneLeft, &K::arrowUp, &K::arrowBack_B, &K::arrow_AB, &K::hookUp_A, &K::hook_AB}, true, false, {}},
        {"hook stowed: outrigger chords still work", {&K::supportsFL_A, &K::supportsFL_AB}, true, false, {0, 0, 0, 0, -0.1f}},
        {"hook rotation bindings are read by nothing", {&K::rotationHookLeft, &K::rotationHookRight}, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CraneRig rig;
        if (c.released) rig.releaseHookByKey();
        rig.keys()->rotationHookLeft = Key::G;
        rig.keys()->rotationHookRight = Key::Y;
        rig.crane()->onOffCrane_Bool = c.power;
        Motion m = measure(rig, c.keys);
        EXPECT_NEAR(m.slew, c.expect.slew, 1e-3f);
        EXPECT_NEAR(m.luff, c.expect.luff, 1e-4f);
        EXPECT_NEAR(m.section0, c.expect.section0, 1e-5f);
        EXPECT_NEAR(m.rope, c.expect.rope, 1e-5f);
        EXPECT_NEAR(m.rackFL, c.expect.rackFL, 1e-5f);
    }
}

TEST(CraneKeys, OneKeyOnTwoBindingsRunsBoth) {
    CraneRig rig;
    rig.releaseHookByKey();
    rig.keys()->rotationCraneLeft = Key::J;
    rig.keys()->arrowUp = Key::J;
    Motion m = measure(rig, {&KeyController::rotationCraneLeft});
    EXPECT_NEAR(m.slew, 3, 1e-3f);
    EXPECT_NEAR(m.luff, 1, 1e-4f);
}

TEST(CraneTouch, LatchesIgnorePowerAndHookAndAddToKeys) {
    CraneRig rig; // hook stowed by key: no boom key works
    rig.crane()->onOffCrane_Bool = false;
    rig.crane()->kabinsagac();
    rig.crane()->koluindir();
    rig.crane()->kolkisaltac();
    rig.step();
    EXPECT_NEAR(rig.slew(), 3, 1e-3f);
    EXPECT_NEAR(rig.luff(), -1, 1e-4f);
    // The first telescope step goes by the stored direction (the for-targets at start).
    EXPECT_NEAR(rig.section(0), 0.15f, 1e-5f);
    rig.crane()->kabinsagacdur();
    rig.crane()->kolindirdur();
    rig.crane()->kolkisaltdur();
    rig.step();
    EXPECT_NEAR(rig.slew(), 3, 1e-3f);

    // A latch and its key in one frame: two steps, two pitch steps, two meter steps.
    rig.crane()->onOffCrane_Bool = true;
    rig.releaseHookByKey();
    auto* pitch = rig.game.get<AudioSource>("/Crane");
    pitch->pitch = 1;
    int meter = rig.panel()->meterArrowPos2;
    rig.crane()->koluindir();
    rig.hold({rig.keys()->arrowDown});
    rig.crane()->kolindirdur();
    EXPECT_NEAR(rig.luff(), -3, 1e-4f);
    EXPECT_EQ(rig.panel()->meterArrowPos2, meter + 2);
    float once = 1 + 0.89f * 0.08f;
    EXPECT_NEAR(pitch->pitch, once + (1.89f - once) * 0.08f, 1e-5f);
}

TEST(CraneTouch, BothLatchesOfAPairRunDownThenUp) {
    CraneRig rig;
    rig.crane()->koluindir();
    rig.crane()->kolukaldir();
    rig.step(3);
    EXPECT_NEAR(rig.luff(), 0, 1e-4f);
    // Pinned at the lower bound, the down step is lost and only the up step shows.
    rig.crane()->kolkaldirdur();
    rig.step(25);
    EXPECT_NEAR(rig.luff(), -20, 1e-4f);
    rig.crane()->kolukaldir();
    rig.step();
    EXPECT_NEAR(rig.luff(), -19, 1e-4f);
}

TEST(CraneLuff, ClampsAngleWhileIndicatorAndMeterGoOn) {
    CraneRig rig;
    rig.releaseHookByKey();
    rig.hold({rig.keys()->arrowDown}, 25); // 10 °/s for 2.5 s against a bound of -20
    EXPECT_FLOAT_EQ(rig.luff(), -20);
    Vec3 e = rig.node("/Crane/Super/Pivot")->localEulerAngles();
    EXPECT_NEAR(e.x, 340, 1e-3f);
    EXPECT_NEAR(rig.panel()->arrowPos2, 23.9f + 2.0f * 25, 1e-3f);
    EXPECT_EQ(rig.panel()->meterArrowPos2, 25);
    // The readout shows the counter as it stood before the frame's last count.
    EXPECT_EQ(rig.game.get<Text>("/Panel/TextPos2")->text, "24");
}

TEST(CraneTelescope, ReversalLagsOneFrameAndSectionsLandExactly) {
    CraneRig rig;
    rig.releaseHookByKey();
    Key back = rig.keys()->arrowBack_B, fwd = rig.keys()->arrowForward_A, en = rig.keys()->arrow_AB;
    rig.hold({back, en}, 3); // the stored direction starts as the for-targets: one step that way
    EXPECT_NEAR(rig.section(0), 0.35f, 1e-5f);
    rig.hold({fwd, en}); // the first frame of the new direction still goes the old way
    EXPECT_NEAR(rig.section(0), 0.45f, 1e-5f);
    EXPECT_TRUE(rig.state<bool>("arrowFor_Bool"));
    rig.hold({fwd, en});
    EXPECT_NEAR(rig.section(0), 0.35f, 1e-5f);

    rig.hold({back, en}); // turn round again
    int meter = rig.panel()->meterArrowPos1;
    rig.hold({back, en}, 40);
    const float targets[4] = {2, 1, 3, 0.5f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.section(i), targets[i]) << "section " << i;
    // Resting on the targets, the meter still counts the commanded frames.
    EXPECT_EQ(rig.panel()->meterArrowPos1, meter + 40);
}

TEST(CraneOutriggers, JackFlagBeforeStepBeamFlagAfter) {
    CraneRig rig;
    Node* beam = rig.node("/Crane/Out/BeamFL");
    Node* jack = rig.node("/Crane/Out/BeamFL/RackFL");
    KeyController* k = rig.keys();
    // Beam: the first B frame still moves toward the for-target, then the flag turns.
    rig.hold({k->supportsLiftFL_B, k->supportsLiftFL_AB});
    EXPECT_NEAR(beam->localPosition().x, 1.1f, 1e-5f);
    EXPECT_FALSE(rig.state<bool>("supportFL_Bool"));
    rig.hold({k->supportsLiftFL_B, k->supportsLiftFL_AB});
    EXPECT_NEAR(beam->localPosition().x, 1.0f, 1e-5f);
    // Jack: B turns the flag first, so it goes toward the down-target at once.
    rig.hold({k->supportsFL_B, k->supportsFL_AB});
    EXPECT_NEAR(jack->localPosition().y, -0.4f, 1e-5f);
    EXPECT_FALSE(rig.state<bool>("rackFL_Bool"));
    // The other corners did not move.
    EXPECT_NEAR(rig.node("/Crane/Out/BeamBR/RackBR")->localPosition().y, -0.5f, 1e-6f);
    EXPECT_NEAR(rig.node("/Crane/Out/BeamBR")->localPosition().x, 1.0f, 1e-6f);
}

TEST(CraneOutriggers, TouchAndKeyAddUpAndTouchBeamsKeepFlags) {
    CraneRig rig;
    KeyController* k = rig.keys();
    auto* pitch = rig.game.get<AudioSource>("/Crane");
    rig.crane()->ayaklariactir(); // all jacks toward their up-targets...
    rig.hold({k->supportsFL_B, k->supportsFL_AB}); // ...and front-left back down by key
    rig.crane()->ayaklaractirdur();
    EXPECT_NEAR(rig.node("/Crane/Out/BeamFL/RackFL")->localPosition().y, -0.5f, 1e-5f);
    EXPECT_NEAR(rig.node("/Crane/Out/BeamFR/RackFR")->localPosition().y, -0.6f, 1e-5f);
    EXPECT_FALSE(rig.state<bool>("rackFL_Bool"));
    EXPECT_TRUE(rig.state<bool>("rackFR_Bool"));
    EXPECT_NEAR(pitch->pitch, 1.89f - 0.89f * std::pow(0.92f, 5), 1e-4f); // five pitch steps

    // Touch beams: toward the back-targets, the flags untouched, no pitch step.
    pitch->pitch = 1;
    rig.crane()->ayakdaraltkapat();
    rig.step(20);
    rig.crane()->ayakdaraltkapatdur();
    EXPECT_EQ(rig.node("/Crane/Out/BeamBL")->localPosition(), Vec3(0, 0, 0)); // landed exactly
    EXPECT_TRUE(rig.state<bool>("supportBL_Bool"));
    EXPECT_FLOAT_EQ(pitch->pitch, 1);
    // So the next beam key frame goes by the old flag, toward the for-target.
    rig.hold({k->supportsLiftBL_B, k->supportsLiftBL_AB});
    EXPECT_NEAR(rig.node("/Crane/Out/BeamBL")->localPosition().x, 0.1f, 1e-5f);
}

TEST(CraneRope, KeyHaulInStopsOneStepBelowZeroTouchDoesNot) {
    CraneRig rig; // no hook: rope steps still change the length
    rig.releaseHookByKey();
    rig.hold({rig.keys()->hookDown_B, rig.keys()->hook_AB}, 10);
    EXPECT_NEAR(rig.crane()->limitHook, -0.2f, 1e-5f); // 1 - 4 × 0.3, then stopped
    EXPECT_FALSE(rig.state<bool>("stopHook"));
    rig.crane()->halatkaldirac();
    rig.step(10);
    rig.crane()->halatkaldiracdur();
    EXPECT_NEAR(rig.crane()->limitHook, -3.2f, 1e-4f);
    rig.crane()->halatindirac(); // paying out has no upper bound
    rig.step(30);
    EXPECT_NEAR(rig.crane()->limitHook, 5.8f, 1e-4f);
    EXPECT_TRUE(rig.state<bool>("stopHook"));
}

TEST(CraneCycle, CablesCylinderAndPitch) {
    CraneRig rig;
    rig.releaseHookByKey();
    auto* pitch = rig.game.get<AudioSource>("/Crane");
    pitch->pitch = 1;
    rig.hold({rig.keys()->arrowDown}, 5);
    EXPECT_NEAR(pitch->pitch, 1.89f - 0.89f * std::pow(1 - 0.08f, 5), 1e-4f);

    // Cables are drawn before the keys move the boom: one frame behind it.
    Vec3 tipBefore = rig.node("/Crane/Super/Pivot/P2")->position();
    rig.hold({rig.keys()->arrowDown});
    auto* c0 = rig.game.get<LineRenderer>("/Crane/Cables/C0");
    ASSERT_EQ(c0->positionCount(), 2);
    EXPECT_EQ(c0->getPosition(0), rig.node("/Crane/Super/P1")->position());
    EXPECT_EQ(c0->getPosition(1), tipBefore);
    EXPECT_FLOAT_EQ(rig.game.get<LineRenderer>("/Crane/Cables/C2")->widthMultiplier, 0.017f);
    EXPECT_FLOAT_EQ(rig.game.get<LineRenderer>("/Crane/Cables/C1")->widthMultiplier, 1);

    // After the frame the two cylinder halves face each other.
    Node* a = rig.node("/Crane/Super/PisA");
    Node* b = rig.node("/Crane/Super/Pivot/PisB");
    Vec3 ab = (b->position() - a->position()).normalized();
    EXPECT_NEAR(dot(a->forward(), ab), 1, 1e-4f);
    EXPECT_NEAR(dot(b->forward(), ab), -1, 1e-4f);
}

TEST(CraneCycle, MissingCylinderHalfSkipsAlignment) {
    auto scene = craneRig();
    scene["objects"][2]["components"][2].erase("pisB");
    HeadlessGame game;
    game.load(scene);
    game.frames(3, 0.1f);
    EXPECT_EQ(game.find("/Crane/Super/PisA")->localRotation(), Quat::identity());
}
