// Releasing and stowing the hook by key and by touch, the rope joint and the kinematic report.
#include <gtest/gtest.h>

#include "crane/CraneFixture.h"
#include "crane/HookCrane.h"
#include "platform/ConfigurableJoint.h"
#include "platform/ConstantForce.h"
#include "platform/RigidBody.h"
#include "platform/ui/Text.h"
#include "vehicles/ONOFFTruckCrane.h"

using namespace ly;
using namespace ly::test;

namespace {
struct HookRig : CraneRig {
    HookRig() : CraneRig(true) {}
    Node* hookNode() { return node("/Crane/Super/Pivot/Head/Hook"); }
    RigidBody* body() { return hookNode()->getComponent<RigidBody>(); }
    ConfigurableJoint* joint() { return hookNode()->getComponent<ConfigurableJoint>(); }
    ConstantForce* force() { return hookNode()->getComponent<ConstantForce>(); }
    bool dopShown() { return node("/Crane/Super/Pivot/Head/Dop")->activeSelf(); }
    bool startArrow() { return state<bool>("startArrow_Bool"); }
    void tapHookKey() {
        down(keys()->onOffHook);
        step();
        up(keys()->onOffHook);
        step();
    }
};
} // namespace

TEST(CraneHook, KeyReleaseBuildsTheRopeJoint) {
    HookRig rig;
    EXPECT_TRUE(rig.body()->isKinematic);
    EXPECT_EQ(rig.joint(), nullptr);
    rig.tapHookKey();
    ASSERT_NE(rig.joint(), nullptr);
    ConfigurableJoint* j = rig.joint();
    EXPECT_EQ(j->xMotion, JointMotion::Locked);
    EXPECT_EQ(j->yMotion, JointMotion::Limited);
    EXPECT_EQ(j->zMotion, JointMotion::Locked);
    EXPECT_EQ(j->angularYMotion, JointMotion::Locked);
    EXPECT_EQ(j->angularXMotion, JointMotion::Free);
    EXPECT_EQ(j->angularZMotion, JointMotion::Free);
    EXPECT_EQ(j->anchor, Vec3(0, 0.62f, 0));
    EXPECT_EQ(j->connectedBody.get(), rig.game.get<RigidBody>("/Crane/Super/Pivot/Head"));
    EXPECT_FALSE(rig.body()->isKinematic);
    EXPECT_FLOAT_EQ(rig.body()->drag, 2);
    ASSERT_NE(rig.force(), nullptr);
    // The new joint keeps its own limit until the first rope step applies the rope length.
    EXPECT_FLOAT_EQ(j->linearLimit.limit, 0);
    EXPECT_EQ(rig.force()->force, Vec3(0, 0, 0));
    EXPECT_FALSE(rig.dopShown());
    EXPECT_TRUE(rig.startArrow());
    EXPECT_FALSE(rig.crane()->onHook_Bool);
    // The released hook is no longer kinematic, and the power controller hears of it.
    EXPECT_FALSE(rig.game.get<ONOFFTruckCrane>("/Power")->checkOoOffCraneTruck);

    rig.hold({rig.keys()->hookUp_A, rig.keys()->hook_AB}, 5);
    EXPECT_NEAR(j->linearLimit.limit, 1 + 5 * 0.3f, 1e-4f);
    EXPECT_EQ(rig.force()->force, Vec3(0, 0.01f, 0));
    rig.step(20);
    // Hanging on the rope: the hook has dropped below its stowage point.
    EXPECT_LT(rig.hookNode()->position().y, rig.node("/Crane/Super/Pivot/Head/Stow")->position().y - 1);
}

TEST(CraneHook, KeyStowNeedsPowerAndAllZeroReadouts) {
    HookRig rig;
    rig.crane()->onOffCrane_Bool = false;
    rig.tapHookKey();
    EXPECT_TRUE(rig.crane()->onHook_Bool) << "no release with the power off";
    EXPECT_EQ(rig.joint(), nullptr);

    rig.crane()->onOffCrane_Bool = true;
    rig.tapHookKey();
    rig.hold({rig.keys()->hookUp_A, rig.keys()->hook_AB}, 5);
    rig.step(10);
    rig.game.get<Text>("/Panel/TextRot")->text = "5"; // the boom is slewed away
    rig.step();
    rig.tapHookKey();
    EXPECT_FALSE(rig.crane()->onHook_Bool);
    EXPECT_NE(rig.joint(), nullptr);

    rig.game.get<Text>("/Panel/TextRot")->text = "0";
    rig.step();
    rig.tapHookKey();
    EXPECT_TRUE(rig.crane()->onHook_Bool);
    EXPECT_EQ(rig.joint(), nullptr);
    EXPECT_EQ(rig.force(), nullptr);
    EXPECT_TRUE(rig.body()->isKinematic);
    EXPECT_TRUE(rig.dopShown());
    EXPECT_FALSE(rig.startArrow());
    Node* stow = rig.node("/Crane/Super/Pivot/Head/Stow");
    EXPECT_NEAR(distance(rig.hookNode()->position(), stow->position()), 0, 1e-4f);
    EXPECT_TRUE(rig.game.get<ONOFFTruckCrane>("/Power")->checkOoOffCraneTruck);
    // Boom keys are off again; the stowed hook rides along with a touch slew.
    float slew = rig.slew();
    rig.hold({rig.keys()->rotationCraneLeft});
    EXPECT_FLOAT_EQ(rig.slew(), slew);
    rig.crane()->kabinsagac();
    rig.step(5);
    EXPECT_NEAR(distance(rig.hookNode()->position(), stow->position()), 0, 1e-3f);
}

TEST(CraneHook, TouchReleaseAndStowSwitchOnlyThePhysics) {
    HookRig rig;
    rig.crane()->hokac();
    rig.step();
    EXPECT_NE(rig.joint(), nullptr);
    EXPECT_FALSE(rig.body()->isKinematic);
    EXPECT_TRUE(rig.crane()->onHook_Bool);
    EXPECT_FALSE(rig.startArrow());
    EXPECT_TRUE(rig.dopShown());
    // The key logic still sees a stowed hook: boom keys stay off.
    float slew = rig.slew();
    rig.hold({rig.keys()->rotationCraneLeft});
    EXPECT_FLOAT_EQ(rig.slew(), slew);
    // A second touch release keeps the one rope joint.
    rig.crane()->hokac();
    rig.step();
    EXPECT_EQ(rig.hookNode()->getComponents<ConfigurableJoint>().size(), 1u);

    rig.crane()->hokkapat();
    rig.step();
    EXPECT_EQ(rig.joint(), nullptr);
    EXPECT_TRUE(rig.body()->isKinematic);
    EXPECT_TRUE(rig.crane()->onHook_Bool);
    // Stowing again only places the hook.
    rig.hookNode()->setPosition(rig.hookNode()->position() + Vec3(0, -2, 0));
    rig.crane()->hokkapat();
    rig.step();
    EXPECT_NEAR(distance(rig.hookNode()->position(),
                         rig.node("/Crane/Super/Pivot/Head/Stow")->position()), 0, 1e-4f);
}

TEST(CraneHook, RopeStepsWithoutJointAndBelowZero) {
    HookRig rig;
    // Stowed: the touch rope buttons still change the length and nothing else.
    rig.crane()->halatindirac();
    rig.step(2);
    rig.crane()->halatindiracdur();
    EXPECT_NEAR(rig.crane()->limitHook, 1.6f, 1e-5f);
    EXPECT_EQ(rig.joint(), nullptr);
    EXPECT_EQ(rig.force(), nullptr);
    EXPECT_TRUE(rig.body()->isKinematic);

    // Released and hauled in past zero by touch: the joint holds a limit of zero.
    rig.crane()->hokac();
    rig.crane()->halatkaldirac();
    rig.step(8);
    rig.crane()->halatkaldiracdur();
    EXPECT_LT(rig.crane()->limitHook, 0);
    ASSERT_NE(rig.joint(), nullptr);
    EXPECT_FLOAT_EQ(rig.joint()->linearLimit.limit, 0);
}
