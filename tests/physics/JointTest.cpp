// Joints in the real engine: the hook's rope pendulum, a load held on a fixed joint, limits and
// connected bodies changed at run time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics/PhysicsScenes.h"
#include "platform/ConfigurableJoint.h"
#include "platform/FixedJoint.h"
#include "platform/World.h"
#include "support/Headless.h"

namespace ly {
namespace {

using namespace physcenes;
constexpr float kH = 0.02f;
constexpr float kG = 9.81f;
const Vec3 kPivot{0, 20, 0};

/// The hook's rope joint: x and z locked, y limited, no twist about the rope.
json ropeJoint(float limit, Vec3 anchor = {}) {
    return comp("ConfigurableJoint", {{"connectedBody", "/Head"},
                                      {"anchor", vec(anchor)},
                                      {"xMotion", "Locked"},
                                      {"yMotion", "Limited"},
                                      {"zMotion", "Locked"},
                                      {"angularYMotion", "Locked"},
                                      {"linearLimit.limit", limit}});
}

/// A kinematic boom head and a hook made with its anchor at the head, tilted by tiltDeg so that
/// it drops along the tilted rope and swings.
json pendulumScene(float limit, float tiltDeg, json extra = json::array(), int substeps = 1) {
    json head = node("Head", kPivot, {comp("RigidBody", {{"isKinematic", true}})});
    json hook = node("Hook", kPivot,
                     {comp("RigidBody", {{"mass", 100}}), comp("SphereCollider", {{"radius", 0.15f}}),
                      ropeJoint(limit)},
                     json::array(), {0, 0, tiltDeg});
    json objects = json::array({head, hook});
    for (auto& e : extra) objects.push_back(e);
    return scene(objects, kH, substeps);
}

TEST(RopePendulum, SwingsWithTheSmallAnglePeriodAndHangsFromItsRope) {
    for (int substeps : {1, 4}) {
        SCOPED_TRACE(substeps);
        test::HeadlessGame game;
        const float L = 5;
        game.load(pendulumScene(L, 10, json::array(), substeps));
        Node* hook = game.find("/Hook");
        game.frames(100, kH); // drops to the end of the rope, then swings
        EXPECT_NEAR(distance(hook->position(), kPivot), L, 0.02f);

        // The frame turns with the hook: it swings about the pivot, its up axis along the rope.
        float maxOffAxis = 0, maxStretch = 0, maxX = 0;
        std::vector<float> t;
        float prev = hook->position().x;
        for (int i = 1; i <= 1000; ++i) {
            game.frames(1, kH);
            Vec3 p = hook->position();
            maxOffAxis = std::max(maxOffAxis, angleBetween(hook->up(), kPivot - p));
            maxStretch = std::max(maxStretch, std::abs(distance(p, kPivot) - L));
            maxX = std::max(maxX, std::abs(p.x));
            if (prev < 0 && p.x >= 0) t.push_back(kH * (i - 1 + prev / (prev - p.x)));
            prev = p.x;
        }
        EXPECT_GT(maxX, 0.1f); // it really swings
        EXPECT_LT(maxOffAxis, 1.0f);
        EXPECT_LT(maxStretch, 0.02f);
        ASSERT_GE(t.size(), 4u);
        float period = (t.back() - t.front()) / float(t.size() - 1);
        float expected = 2 * kPi * std::sqrt(L / kG);
        EXPECT_NEAR(period, expected, 0.02f * expected) << t.size() << " crossings";
    }
}

TEST(RopePendulum, RaisingTheLimitMidSwingLowersTheHook) {
    test::HeadlessGame game;
    game.load(pendulumScene(3, 6));
    Node* hook = game.find("/Hook");
    game.frames(120, kH);
    EXPECT_NEAR(kPivot.y - hook->position().y, 3, 0.05f);
    auto* joint = game.get<ConfigurableJoint>("/Hook");
    for (int i = 0; i < 50; ++i) { // paid out at 2 m/s, as the rope keys do
        joint->linearLimit.limit += 2 * kH;
        game.frames(1, kH);
    }
    game.frames(100, kH);
    EXPECT_NEAR(distance(hook->position(), kPivot), 5, 0.03f);
    EXPECT_GT(kPivot.y - hook->position().y, 4.9f);
}

TEST(RopePendulum, ANewJointHoldsAtLimitZeroAndANegativeLimitActsAsZero) {
    test::HeadlessGame game;
    json head = node("Head", kPivot, {comp("RigidBody", {{"isKinematic", true}})});
    json hook = node("Hook", kPivot + Vec3{0, -1, 0},
                     {comp("RigidBody", {{"mass", 100}, {"isKinematic", true}}),
                      comp("SphereCollider", {{"radius", 0.15f}})});
    game.load(scene({head, hook}));
    game.frames(5, kH);
    // The release sequence of the crane: dynamic, a new joint on the hook, set up in code.
    Node* h = game.find("/Hook");
    game.get<RigidBody>("/Hook")->isKinematic = false;
    auto* j = h->addComponent<ConfigurableJoint>();
    j->connectedBody = game.get<RigidBody>("/Head");
    j->anchor = {0, 0.62f, 0};
    j->xMotion = j->zMotion = JointMotion::Locked;
    j->yMotion = JointMotion::Limited;
    j->angularYMotion = JointMotion::Locked;
    game.frames(50, kH);
    EXPECT_NEAR(h->position().y, kPivot.y - 1, 0.01f);
    // The connected anchor is where the anchor was when the joint was made.
    EXPECT_NEAR(distance(j->connectedAnchor(), {0, -1 + 0.62f, 0}), 0, 1e-4f);
    j->linearLimit.limit = -2;
    game.frames(50, kH);
    EXPECT_NEAR(h->position().y, kPivot.y - 1, 0.01f);
    j->linearLimit = {2, 0, 0};
    game.frames(100, kH);
    EXPECT_NEAR(h->position().y, kPivot.y - 3, 0.03f);
    for (int i = 0; i < 60; ++i) { // hauled in past zero, as the touch rope button can
        j->linearLimit.limit -= 2 * kH;
        game.frames(1, kH);
    }
    game.frames(50, kH);
    EXPECT_NEAR(h->position().y, kPivot.y - 1, 0.01f); // back where the rope was made
    // Destroyed at run time: the hook falls free.
    World::destroy(j);
    game.frames(30, kH);
    EXPECT_LT(h->position().y, kPivot.y - 1 - 1.5f);
}

TEST(FixedJoint, AHeavyLoadOnALightHookDriftsLessThanACentimetre) {
    test::HeadlessGame game;
    json load = node("Load", kPivot + Vec3{0, -4.2f, 0},
                     {comp("RigidBody", {{"mass", 1000}}), comp("BoxCollider", {{"size", {1.5f, 1, 1.5f}}}),
                      comp("FixedJoint", {{"connectedBody", "/Hook"}})});
    game.load(pendulumScene(0, 8, {load}));
    // The hook (100 kg) tilted on a new rope of length 0; the rope is paid out to 2 m at the
    // rope keys' 2 m/s, then the pair is pushed into a swing and watched for 10 s.
    Node* hook = game.find("/Hook");
    Node* loadNode = game.find("/Load");
    auto* rope = game.get<ConfigurableJoint>("/Hook");
    for (int i = 0; i < 50; ++i) {
        rope->linearLimit.limit += 2 * kH;
        game.frames(1, kH);
    }
    game.get<RigidBody>("/Load")->addForce({2000, 0, 0}, ForceMode::Impulse);
    game.frames(1, kH);
    Vec3 rel0 = hook->inverseTransformPoint(loadNode->position());
    Quat relRot0 = hook->rotation().inverse() * loadNode->rotation();
    float maxDrift = 0, maxTurn = 0, maxSwing = 0;
    for (int i = 0; i < 500; ++i) {
        game.frames(1, kH);
        maxSwing = std::max(maxSwing, std::abs(loadNode->position().x));
        maxDrift = std::max(maxDrift, distance(hook->inverseTransformPoint(loadNode->position()), rel0));
        maxTurn = std::max(maxTurn, angleBetween(hook->rotation().inverse() * loadNode->rotation(), relRot0));
    }
    EXPECT_GT(maxSwing, 0.5f);
    EXPECT_LT(maxDrift, 0.01f);
    EXPECT_LT(maxTurn, 0.5f);
}

TEST(FixedJoint, DestroyedItLetsTheLoadGoWithTheVelocityItHad) {
    registerProbes();
    test::HeadlessGame game;
    // A load with its own reach trigger, fixed under the hook; the hook is tagged like the crane's.
    json load = node("Load", kPivot + Vec3{0, -2, 0},
                     {comp("RigidBody", {{"mass", 500}}), comp("BoxCollider", {{"size", {1, 1, 1}}}),
                      comp("BoxCollider", {{"size", {3, 5, 3}}, {"isTrigger", true}}),
                      comp("TriggerProbe"), comp("FixedJoint", {{"connectedBody", "/Hook"}})});
    game.load(pendulumScene(0, 0, {load}));
    game.get<RigidBody>("/Hook")->setVelocity({2, 0, 0});
    game.frames(20, kH);
    auto& calls = game.get<TriggerProbe>("/Load")->calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "enter Hook"); // the hook in reach; never the load's own box
    for (auto& c : calls) EXPECT_EQ(c.find("Load"), std::string::npos) << c;
    auto* rb = game.get<RigidBody>("/Load");
    Vec3 v = rb->velocity();
    EXPECT_GT(v.length(), 0.05f); // it swings with the hook, and says so
    EXPECT_NEAR(game.get<RigidBody>("/Hook")->velocity().length(), 0, 1e-3f); // at the pivot
    Node* loadNode = game.find("/Load");
    World::destroy(game.get<FixedJoint>("/Load"));
    game.frames(1, kH);
    EXPECT_NEAR(distance(rb->velocity(), v + Vec3{0, -9.81f * kH, 0}), 0, 0.3f);
    game.frames(50, kH);
    EXPECT_LT(loadNode->position().y, kPivot.y - 2 - 4); // fallen free of the hook
    EXPECT_NEAR(game.find("/Hook")->position().y, kPivot.y, 0.02f);
}

TEST(ConfigurableJoint, SwitchingTheConnectedBodyToNoneHoldsAgainstTheWorld) {
    test::HeadlessGame game;
    // A trailer sliding on a frictionless ground, hitched 0.2 m behind a kinematic tractor.
    json tractor = box("Tractor", {0, 0.5f, 0}, {1, 1, 1}, 100, true);
    json trailer = box("Trailer", {0, 0.5f, -2.2f}, {1, 1, 2}, 200);
    trailer["components"][1]["friction"] = 0;
    trailer["components"].push_back(
        comp("ConfigurableJoint", {{"connectedBody", "/Tractor"}, {"anchor", {0, 0, 1.2f}},
                                   {"xMotion", "Locked"}, {"yMotion", "Locked"}, {"zMotion", "Locked"}}));
    game.load(scene({ground(0), tractor, trailer}));
    Node* tractorNode = game.find("/Tractor");
    Node* t = game.find("/Trailer");
    auto drive = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            tractorNode->setPosition(tractorNode->position() + Vec3{0, 0, 0.02f});
            game.frames(1, kH);
        }
    };
    drive(50); // towed 1 m forward
    EXPECT_NEAR(t->position().z, -1.2f, 0.02f);
    game.get<ConfigurableJoint>("/Trailer")->connectedBody = nullptr;
    drive(50); // uncoupled: the tractor drives off, the hitch holds where it was
    EXPECT_NEAR(t->position().z, -1.2f, 0.02f);
    EXPECT_NEAR(tractorNode->position().z, 2, 1e-4f);
}

} // namespace
} // namespace ly

namespace ly {
namespace {
// A load welded under a hook held fast to a kinematic head, and the head driven down through
// the ground: the physics cannot hold both the weld and the ground.
TEST(FixedJointHold, ALoadDrivenIntoTheGroundIsLetGo) {
    test::HeadlessGame game;
    json lockedHook = comp("ConfigurableJoint", {{"connectedBody", "/Head"}, {"xMotion", "Locked"},
                                                 {"yMotion", "Locked"}, {"zMotion", "Locked"},
                                                 {"angularXMotion", "Locked"}, {"angularYMotion", "Locked"},
                                                 {"angularZMotion", "Locked"}});
    json objects = json::array(
        {ground(), node("Head", {0, 3, 0}, {comp("RigidBody", {{"isKinematic", true}})}),
         node("Hook", {0, 3, 0}, {comp("RigidBody", {{"mass", 100}}), comp("SphereCollider", {{"radius", 0.2f}}), lockedHook}),
         box("Load", {0, 1.5f, 0}, {1, 1, 1}, 500, false, json::array({comp("FixedJoint", {{"connectedBody", "/Hook"}})}))});
    game.load(scene(objects, kH));
    game.frames(5, kH);
    Node* head = game.find("/Head");
    Node* load = game.find("/Load");
    float lowest = 10, farthest = 0;
    for (int i = 0; i < 300; ++i) {
        head->setPosition(head->position() - Vec3{0, 0.02f, 0});
        game.frames(1, kH);
        lowest = std::min(lowest, load->position().y);
        farthest = std::max(farthest, load->position().length());
    }
    EXPECT_GT(lowest, -0.35f) << "the load went through the ground";
    EXPECT_LT(farthest, 5.0f) << "the load was flung";
    EXPECT_NEAR(load->position().y, 0.5f, 0.05f) << "it rests on the ground, let go";
    int said = 0;
    for (auto& l : game.engine().logLines()) said += l.rfind("FixedJoint on /Load gave way: pressed", 0) == 0;
    EXPECT_EQ(said, 1) << "given way once, and not made again while nothing changed";
    EXPECT_LT(game.find("/Hook")->position().y, -2.0f) << "the hook went on down with its head";
}
} // namespace
} // namespace ly
