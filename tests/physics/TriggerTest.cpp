// Trigger volumes: enter, stay and leave calls on the trigger's own node, with the other
// collider; leaves for colliders disabled or destroyed inside; triggers ignore triggers.
#include <gtest/gtest.h>

#include "physics/PhysicsScenes.h"
#include "platform/BoxCollider.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/World.h"
#include "support/Headless.h"

namespace ly {
namespace {

using namespace physcenes;
constexpr float kH = 0.02f;

json zone(const std::string& name, Vec3 pos, Vec3 size) {
    return node(name, pos,
                {comp("BoxCollider", {{"size", vec(size)}, {"isTrigger", true}}), comp("TriggerProbe")});
}

class Trigger : public ::testing::Test {
protected:
    void SetUp() override { registerProbes(); }
    TriggerProbe& probe(const std::string& path) { return *game.get<TriggerProbe>(path); }
    test::HeadlessGame game;
};

TEST_F(Trigger, ABoxFallingThroughAVolumeEntersStaysAndLeavesOnce) {
    // Zone from y = 3 to 5; the 0.5 m box falls through it from y = 8 and lands below.
    game.load(scene({ground(), zone("Zone", {0, 4, 0}, {3, 2, 3}),
                     box("Box", {0, 8, 0}, {0.5f, 0.5f, 0.5f}, 5)}));
    game.frames(150, kH);
    auto& calls = probe("/Zone").calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "enter Box");
    EXPECT_EQ(calls.back(), "leave Box");
    EXPECT_EQ(probe("/Zone").count("enter Box"), 1);
    EXPECT_EQ(probe("/Zone").count("leave Box"), 1);
    // Inside while its centre is between 5.25 and 2.75: sqrt(2·5.25/g) - sqrt(2·2.75/g) = 0.286 s,
    // about 14 steps.
    int stays = probe("/Zone").count("stay Box");
    EXPECT_GE(stays, 12);
    EXPECT_LE(stays, 16);
    EXPECT_EQ(int(calls.size()), stays + 2);
    EXPECT_NEAR(game.find("/Box")->position().y, 0.25f, 0.02f); // a trigger holds nothing up
}

// A zone of the world rests while nothing moves in it: a box asleep inside stays inside; the
// zone moved off it reports the leave, and a zone switched on over it reports the enter.
TEST_F(Trigger, ABoxAsleepInsideARestingZoneStaysInsideUntilTheZoneMovesOrComes) {
    game.load(scene({ground(), zone("Zone", {0, 1, 0}, {3, 2, 3}), zone("Late", {0, 1, 0}, {3, 2, 3}),
                     box("Box", {0, 0.5f, 0}, {1, 1, 1}, 10)}));
    game.get<BoxCollider>("/Late")->setEnabled(false);
    game.frames(300, kH);
    ASSERT_TRUE(game.get<RigidBody>("/Box")->isSleeping());
    EXPECT_EQ(probe("/Zone").count("enter Box"), 1);
    EXPECT_EQ(probe("/Zone").count("leave Box"), 0);
    EXPECT_EQ(probe("/Zone").calls.back(), "stay Box") << "still inside, asleep";

    game.get<BoxCollider>("/Late")->setEnabled(true);
    // Turned and moved clear of the box, its bounds still around it: only its shape tells.
    game.find("/Zone")->setPositionAndRotation({2, 1, 2}, Quat::euler(0, 45, 0));
    game.frames(2, kH);
    EXPECT_EQ(probe("/Zone").count("leave Box"), 1);
    EXPECT_EQ(probe("/Late").count("enter Box"), 1);
    EXPECT_TRUE(game.get<RigidBody>("/Box")->isSleeping()) << "a zone wakes nothing";
}

TEST_F(Trigger, TheDumpListsEntersAndLeavesInOrderEvenWithNobodyListening) {
    // Two bare zones on the way down: the run's dump alone tells the order of events.
    json upper = node("Upper", {0, 6, 0}, {comp("BoxCollider", {{"size", {3, 1, 3}}, {"isTrigger", true}})});
    json lower = node("Lower", {0, 3, 0}, {comp("BoxCollider", {{"size", {3, 1, 3}}, {"isTrigger", true}})});
    game.load(scene({ground(), upper, lower, box("Box", {0, 9, 0}, {0.5f, 0.5f, 0.5f}, 5)}));
    game.frames(100, kH); // two seconds: through both zones and onto the ground
    auto dump = game.engine().dump();
    std::vector<std::string> seen;
    for (auto& e : dump["physics"]["triggerEvents"])
        seen.push_back(e["event"].get<std::string>() + " " + e["trigger"].get<std::string>() + " " +
                       e["other"].get<std::string>());
    EXPECT_EQ(seen, (std::vector<std::string>{"enter /Upper /Box", "leave /Upper /Box",
                                              "enter /Lower /Box", "leave /Lower /Box"}));
    EXPECT_TRUE(dump["physics"]["overlaps"].empty());
}

TEST_F(Trigger, ALeaveComesWhenTheColliderInsideIsDisabledDestroyedOrItsNodeDeactivated) {
    game.load(scene({ground(), zone("Zone", {0, 1, 0}, {10, 2, 10}),
                     box("A", {-3, 0.5f, 0}, {1, 1, 1}, 5), box("B", {0, 0.5f, 0}, {1, 1, 1}, 5),
                     box("C", {3, 0.5f, 0}, {1, 1, 1}, 5)}));
    game.frames(5, kH);
    TriggerProbe& p = probe("/Zone");
    EXPECT_EQ(p.count("enter A") + p.count("enter B") + p.count("enter C"), 3);
    p.calls.clear();
    game.get<BoxCollider>("/A")->setEnabled(false);
    game.find("/B")->setActive(false);
    game.frames(1, kH);
    EXPECT_EQ(p.count("leave A"), 1);
    EXPECT_EQ(p.count("leave B"), 1);
    EXPECT_EQ(p.count("stay C"), 1);
    // Destroyed: the leave arrives while the collider still exists, at the end of the frame.
    p.calls.clear();
    World::destroy(game.find("/C"));
    game.frames(1, kH);
    EXPECT_EQ(p.count("leave C"), 1);
    // Enabled again: it enters again.
    p.calls.clear();
    game.get<BoxCollider>("/A")->setEnabled(true);
    game.frames(1, kH);
    EXPECT_EQ(p.calls, std::vector<std::string>{"enter A"});
}

TEST_F(Trigger, TriggersReportSolidCollidersOfBodiesNotOtherTriggersOrStaticOnes) {
    json hook = node("Hook", {0, 1, 0},
                     {comp("RigidBody", {{"isKinematic", true}}),
                      comp("SphereCollider", {{"radius", 0.3f}})});
    hook["tag"] = "Hook";
    // The load's own trigger rides on the load; it sees the kinematic hook but not the load's
    // own box, nor the overlapping zone's trigger, nor the static post beside it.
    json load = node("Load", {0, 1, 0},
                     {comp("RigidBody", {{"mass", 50}, {"useGravity", false}}),
                      comp("BoxCollider", {{"size", {1, 1, 1}}}),
                      comp("BoxCollider", {{"size", {3, 3, 3}}, {"isTrigger", true}}),
                      comp("TriggerProbe")});
    json post = node("Post", {4, 1, 0}, {comp("BoxCollider", {{"size", {1, 2, 1}}})});
    game.load(scene({zone("Zone", {3, 1, 0}, {4, 4, 4}), load, post, hook}));
    game.find("/Hook")->setPosition({0, 6, 0});
    game.frames(3, kH);
    EXPECT_TRUE(probe("/Load").calls.empty());
    EXPECT_TRUE(probe("/Zone").calls.empty()) << probe("/Zone").calls.front();
    game.find("/Hook")->setPosition({0, 2.2f, 0}); // into the load's reach
    game.frames(2, kH);
    EXPECT_EQ(probe("/Load").calls, (std::vector<std::string>{"enter Hook", "stay Hook"}));
}

} // namespace
} // namespace ly
