// Rigid bodies in the real engine: falling and resting, kinematic bodies that follow their
// nodes or carry what rests on them, child colliders, centre of mass, determinism.
#include <gtest/gtest.h>

#include <functional>

#include "physics/PhysicsScenes.h"
#include "platform/BoxCollider.h"
#include "platform/ConstantForce.h"
#include "platform/Physics.h"
#include "platform/World.h"
#include "support/Headless.h"

namespace ly {
namespace {

using namespace physcenes;
constexpr float kH = 0.02f; // one physics step per frame

TEST(Body, FallsFreelyThenRestsOnTheGround) {
    test::HeadlessGame game;
    game.load(scene({ground(), box("Crate", {0, 5.5f, 0}, {1, 1, 1}, 10)}));
    Node* crate = game.find("/Crate");
    game.frames(25, kH); // 0.5 s of free fall: y = 5.5 - g t^2 / 2, less a step's worth
    EXPECT_NEAR(crate->position().y, 5.5f - 0.5f * 9.81f * 0.25f, 0.06f);
    EXPECT_NEAR(game.get<RigidBody>("/Crate")->velocity().y, -9.81f * 0.5f, 0.05f);
    game.frames(150, kH);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
    EXPECT_LT(game.get<RigidBody>("/Crate")->velocity().length(), 0.05f);
}

TEST(Body, DynamicNodeTakesItsWorldPoseUnderAMovingParent) {
    test::HeadlessGame game;
    json carrier = node("Carrier", {0, 10, 0}, json::array(),
                        {box("Crate", {0, 0, 0}, {1, 1, 1}, 10)});
    game.load(scene({ground(), carrier}));
    Node* parent = game.find("/Carrier");
    Node* crate = game.find("/Carrier/Crate");
    for (int i = 0; i < 30; ++i) {
        parent->setPosition(parent->position() + Vec3{0.1f, 0, 0});
        game.frames(1, kH);
    }
    // The crate falls straight down in the world whatever its parent does.
    EXPECT_NEAR(crate->position().x, 0, 1e-3f);
    EXPECT_NEAR(crate->localPosition().x, -3.0f, 1e-3f);
    EXPECT_LT(crate->position().y, 10 - 0.5f * 9.81f * 0.36f + 0.1f);
}

TEST(Body, KinematicBodyFollowsItsNodeAndSwitchesAtRunTime) {
    test::HeadlessGame game;
    json boom = node("Boom", {0, 5, 0}, json::array(),
                     {box("Hook", {0, -1, 0}, {0.4f, 0.4f, 0.4f}, 50, true)});
    game.load(scene({ground(), boom}));
    Node* boomNode = game.find("/Boom");
    Node* hook = game.find("/Boom/Hook");
    auto* rb = game.get<RigidBody>("/Boom/Hook");
    for (int i = 0; i < 50; ++i) {
        boomNode->setPosition(boomNode->position() + Vec3{0.05f, 0, 0});
        game.frames(1, kH);
    }
    // Stowed: travels with the boom, and the simulated body is where the node is.
    EXPECT_NEAR(hook->position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(rb->position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 0.05f / kH, 0.01f);

    rb->setKinematic(false);
    game.frames(25, kH);
    EXPECT_LT(hook->position().y, 4 - 0.5f);  // released: it falls
    rb->isKinematic = true;                   // stowed again and placed by its node
    hook->setPosition({0, 4, 0});
    game.frames(2, kH);
    EXPECT_NEAR(hook->position().y, 4, 1e-4f);
    EXPECT_NEAR(rb->position().y, 4, 1e-4f);
    EXPECT_NEAR(rb->velocity().length(), 0, 1e-3f); // the jump into place flings nothing
}

TEST(Body, KinematicPlatformsCarryWhatRestsOnThem) {
    registerProbes();
    test::HeadlessGame game;
    json shuttle = box("Shuttle", {0, 0.25f, 0}, {4, 0.5f, 4}, 1, true,
                       {comp("Shuttle", {{"velocity", {1, 0, 0}}})});
    json lift = box("Lift", {10, 0.25f, 0}, {2, 0.5f, 2}, 1, true);
    json a = box("A", {0, 1.0f, 0}, {1, 1, 1}, 20);
    json b = box("B", {10, 1.0f, 0}, {1, 1, 1}, 20);
    game.load(scene({ground(0.6f), shuttle, lift, a, b}));
    game.frames(50, kH); // settle; the shuttle has already started
    Node* lifted = game.find("/Lift");
    float ax0 = game.find("/A")->position().x, sx0 = game.find("/Shuttle")->position().x;
    for (int i = 0; i < 100; ++i) { // the lift rises by its node (a fork), 0.5 m/s
        lifted->setPosition(lifted->position() + Vec3{0, 0.01f, 0});
        game.frames(1, kH);
    }
    // The passenger of the shuttle rode 2 m along with it; the lift's passenger rose 1 m.
    EXPECT_NEAR(game.find("/Shuttle")->position().x - sx0, 2.0f, 1e-3f);
    EXPECT_NEAR(game.find("/A")->position().x - ax0, 2.0f, 0.05f);
    EXPECT_NEAR(game.find("/A")->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(game.find("/B")->position().y, 2.0f, 0.03f);
    EXPECT_NEAR(game.find("/B")->position().x, 10, 0.02f);
}

TEST(Body, AKinematicBodyToldToTeleportJumpsWithoutFlingingWhatHangsOnIt) {
    // A weight hanging on a kinematic head, both set down 30 m away in one frame: swept there,
    // the head's huge speed goes down the joint into the weight; teleported, the pair arrives
    // at rest.
    for (bool teleport : {false, true}) {
        SCOPED_TRACE(teleport);
        test::HeadlessGame game;
        json rope = comp("ConfigurableJoint", {{"connectedBody", "/Head"}, {"anchor", {0, 1, 0}},
                                               {"xMotion", "Locked"}, {"yMotion", "Locked"}, {"zMotion", "Locked"}});
        game.load(scene({box("Head", {0, 10, 0}, {0.5f, 0.5f, 0.5f}, 1, true),
                         box("Weight", {0, 9, 0}, {0.5f, 0.5f, 0.5f}, 50, false, {rope})}));
        game.frames(50, kH);
        for (const char* n : {"/Head", "/Weight"}) {
            Node* node = game.find(n);
            node->setPosition(node->position() + Vec3(30, 0, 0));
            game.get<RigidBody>(n)->setVelocity({});
            if (teleport) game.get<RigidBody>(n)->teleport();
        }
        game.frames(1, kH);
        float kick = game.get<RigidBody>("/Weight")->velocity().length();
        if (teleport) EXPECT_LT(kick, 0.5f);
        else EXPECT_GT(kick, 5.0f);
    }
}

TEST(Body, ChildCollidersFollowTheirNodesAndLiftTheirBody) {
    test::HeadlessGame game;
    json jacks = json::array();
    const float xs[] = {-1.5f, 1.5f}, zs[] = {-2, 2};
    int i = 0;
    for (float x : xs)
        for (float z : zs)
            jacks.push_back(node("Jack" + std::to_string(i++), {x, -0.5f, z},
                                 {comp("BoxCollider", {{"size", {0.3f, 0.6f, 0.3f}}})}));
    json carrier = node("Carrier", {0, 0.8f, 0},
                        {comp("RigidBody", {{"mass", 2000}}),
                         comp("BoxCollider", {{"size", {3.4f, 1, 4.4f}}})},
                        jacks);
    game.load(scene({ground(), carrier}));
    game.frames(60, kH);
    Node* body = game.find("/Carrier");
    float y0 = body->position().y; // resting on the four jacks: feet at y = 0
    EXPECT_NEAR(y0, 0.8f, 0.02f);
    for (int step = 0; step < 50; ++step) { // the jacks go down 0.4 m in one second
        for (int j = 0; j < 4; ++j) {
            Node* jack = game.find("/Carrier/Jack" + std::to_string(j));
            jack->setLocalPosition(jack->localPosition() + Vec3{0, -0.008f, 0});
        }
        game.frames(1, kH);
    }
    game.frames(30, kH);
    EXPECT_NEAR(body->position().y - y0, 0.4f, 0.03f);
    EXPECT_NEAR(angleBetween(body->up(), Vec3::up()), 0, 1.0f);
}

TEST(Body, ATurningChildTurnsItsColliders) {
    test::HeadlessGame game;
    json arm = node("Arm", {0, 1, 0}, {comp("BoxCollider", {{"size", {0.4f, 0.4f, 3}}, {"center", {0, 0, 2}}})});
    json carrier = node("Carrier", {0, 0.5f, 0},
                        {comp("RigidBody", {{"mass", 5000}, {"automaticCenterOfMass", false}}),
                         comp("BoxCollider", {{"size", {2, 1, 2}}})},
                        {arm});
    game.load(scene({ground(), carrier}));
    game.frames(10, kH);
    auto hitsAt = [](Vec3 p) {
        RaycastHit hit;
        return Physics::raycast(p + Vec3{0, 5, 0}, {0, -1, 0}, hit, 10) &&
               hit.collider->node().name == "Arm";
    };
    EXPECT_TRUE(hitsAt({0, 0, 2}));
    EXPECT_FALSE(hitsAt({2, 0, 0}));
    Node* armNode = game.find("/Carrier/Arm");
    for (int i = 0; i < 45; ++i) { // slews 90 degrees clockwise seen from above
        armNode->setLocalEulerAngles({0, 2.0f * (i + 1), 0});
        game.frames(1, kH);
    }
    EXPECT_TRUE(hitsAt({2, 0, 0}));
    EXPECT_FALSE(hitsAt({0, 0, 2}));
    EXPECT_NEAR(game.find("/Carrier")->position().y, 0.5f, 0.01f);
}

// A tall block pushed sideways through its centre of mass by 0.6 of its weight on a
// high-friction ground: with the centre at mid-height it tips; moved down near its base at run
// time, the same push leaves it standing.
float tiltAfterPush(bool lowCentre) {
    test::HeadlessGame game;
    game.load(scene({ground(1.0f), node("Block", {0, 1.5f, 0},
                                        {comp("RigidBody", {{"mass", 100}}),
                                         comp("BoxCollider", {{"size", {1, 3, 1}}, {"friction", 1}})})}));
    game.frames(30, kH);
    auto* rb = game.get<RigidBody>("/Block");
    Node* block = game.find("/Block");
    if (lowCentre) {
        Vec3 before = block->position();
        rb->setCenterOfMass({0, -1.4f, 0});
        EXPECT_EQ(block->position(), before); // the body does not jump
        EXPECT_NEAR(rb->worldCenterOfMass().y, 0.1f, 0.01f);
        game.frames(1, kH);
        EXPECT_NEAR(distance(block->position(), before), 0, 0.005f);
    }
    block->addComponent<ConstantForce>()->force = {0.6f * 100 * 9.81f, 0, 0};
    game.frames(100, kH);
    return angleBetween(block->up(), Vec3::up());
}

TEST(Body, CentreOfMassChangeAltersTipping) {
    EXPECT_GT(tiltAfterPush(false), 45);
    EXPECT_LT(tiltAfterPush(true), 3);
}

TEST(Body, AddingAndRemovingCollidersAtRunTime) {
    test::HeadlessGame game;
    game.load(scene({ground(), node("Ball", {0, 0.5f, 0},
                                    {comp("RigidBody", {{"mass", 10}}),
                                     comp("SphereCollider", {{"radius", 0.5f}})})}));
    game.frames(30, kH);
    Node* ball = game.find("/Ball");
    EXPECT_NEAR(ball->position().y, 0.5f, 0.01f);
    // A leg added under the ball lifts it onto the leg.
    Node* leg = ball->addChild("Leg");
    leg->setLocalPosition({0, -0.75f, 0});
    leg->addComponent<BoxCollider>()->size = {0.6f, 0.5f, 0.6f};
    game.frames(60, kH);
    EXPECT_NEAR(ball->position().y, 1.0f, 0.02f);
    World::destroy(leg->getComponent<BoxCollider>());
    game.frames(60, kH);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
}

TEST(Body, SleepsAtRestAndWakesWhenItsInputsChange) {
    test::HeadlessGame game;
    game.load(scene({ground(), box("A", {0, 0.5f, 0}, {1, 1, 1}, 10)}));
    game.frames(200, kH);
    auto* a = game.get<RigidBody>("/A");
    ASSERT_TRUE(a->isSleeping());
    struct Input { const char* what; std::function<void()> change; };
    const Input inputs[] = {
        {"a force", [&] { a->addForce({400, 0, 0}); }},
        {"a velocity", [&] { a->setVelocity({0, 2, 0}); }},
        {"a centre of mass", [&] { a->setCenterOfMass({0.6f, 0, 0}); }}, // beyond its edge
    };
    for (const Input& in : inputs) {
        game.frames(200, kH);
        ASSERT_TRUE(a->isSleeping()) << in.what;
        Vec3 p = game.find("/A")->position();
        Quat q = game.find("/A")->rotation();
        in.change();
        game.frames(5, kH);
        EXPECT_FALSE(a->isSleeping()) << in.what;
        EXPECT_TRUE(distance(game.find("/A")->position(), p) > 0.01f ||
                    angleBetween(game.find("/A")->rotation(), q) > 1)
            << in.what;
    }
}

TEST(Body, SameInputsGiveTheSameDump) {
    auto run = [] {
        test::HeadlessGame game;
        json objects = json::array({ground()});
        for (int i = 0; i < 12; ++i)
            objects.push_back(box("Box" + std::to_string(i),
                                  {0.3f * (i % 3), 0.6f + 1.1f * i, 0.2f * (i % 2)},
                                  {1, 1, 1}, 5 + i));
        game.load(scene(objects));
        game.frames(120, 1.0f / 60.0f);
        auto d = game.engine().dump();
        return d["objects"].dump();
    };
    std::string first = run();
    EXPECT_EQ(first, run());
    EXPECT_NE(first.find("\"velocity\""), std::string::npos); // body state is in the dump
}


// A box asleep on its own is taken out of the world's per-step work; nothing a player can see
// may change: rays still find it, a box thrown at it, a kinematic pusher or the game's own push
// moves it over the ground it lay on, and it can be taken away while asleep.
TEST(Body, ABoxAsleepAloneIsStillHitPushedAndRemovable) {
    struct Case { const char* what; json other; Vec3 otherVelocity; Vec3 ownVelocity; };
    const Case cases[] = {
        {"a thrown box", box("B", {-6, 0.5f, 0}, {1, 1, 1}, 10), {12, 0, 0}, {}},
        {"a kinematic pusher", box("B", {-3, 0.5f, 0}, {1, 1, 1}, 10, true), {}, {}},
        {"its own push", box("B", {-30, 0.5f, 0}, {1, 1, 1}, 10, true), {}, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        test::HeadlessGame game;
        game.load(scene({ground(), box("A", {0, 0.5f, 0}, {1, 1, 1}, 10), c.other}));
        auto* a = game.get<RigidBody>("/A");
        auto* b = game.get<RigidBody>("/B");
        if (!b->isKinematic) b->isKinematic = true; // held until A sleeps
        game.frames(200, kH);
        ASSERT_TRUE(a->isSleeping()) << c.what;
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit)) << c.what;
        EXPECT_EQ(hit.rigidbody(), a) << c.what;
        EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f) << c.what;

        if (c.otherVelocity != Vec3{}) {
            b->isKinematic = false;
            game.frames(1, kH);
            b->setVelocity(c.otherVelocity);
        }
        if (c.ownVelocity != Vec3{}) {
            a->setVelocity(c.ownVelocity);
            EXPECT_FALSE(a->isSleeping()) << "woken at once by its push";
        }
        for (int i = 0; i < 100; ++i) {
            if (b->isKinematic) b->movePosition(game.find("/B")->position() + Vec3{0.04f, 0, 0});
            game.frames(1, kH);
        }
        EXPECT_GT(game.find("/A")->position().x, 0.3f) << c.what;

        game.frames(300, kH);
        ASSERT_TRUE(a->isSleeping()) << c.what;
        EXPECT_NEAR(game.find("/A")->position().y, 0.5f, 0.01f) << c.what << ": on the ground";
        World::destroy(game.find("/A"));
        game.frames(1, kH);
        Vec3 at = game.find("/B")->position();
        RaycastHit gone;
        EXPECT_TRUE(Physics::raycast({at.x + 4, 5, 0}, {0, -1, 0}, gone)) << c.what;
        EXPECT_EQ(gone.rigidbody(), nullptr) << c.what; // the ground, not the removed box
    }
}

} // namespace
} // namespace ly
