// Every collider shape sized by its fields and its node's scale, and the contact materials.
#include <gtest/gtest.h>

#include "physics/PhysicsScenes.h"
#include "support/Headless.h"

namespace ly {
namespace {

using namespace physcenes;
// Drops or slides bodies on fixed ground and compares their rest height, sliding distance or
// rebound with values worked out from geometry and mechanics. Each case loads its own scene into a
// new headless game, so nothing carries over. A frame advances kH, which equals the default
// fixedStep of scene(), so frame counts turn into time: 150 frames are 3 s.
constexpr float kH = 0.02f;

/// A static triangle-mesh ground, its top at y = 0.
json meshGround() {
    // Both triangles are wound alike: for 0, 2, 1 the cross product of the edges to 2 and to 1
    // points up (+Y), and so it does for 0, 3, 2. Keep that order when changing the vertices.
    return node("Ground", {}, {comp("MeshCollider", {{"vertices", {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}},
                                                     {"triangles", {0, 2, 1, 0, 3, 2}}})});
}

TEST(Shapes, EachRestsOnAMeshGroundAtTheHeightItsSizeGives) {
    struct Case { const char* what; json collider; Vec3 scale; float restY; };
    const json cube = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                       {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
    // restY is the height of the node, not of the shape's centre. The offset box reaches from 0.5
    // - 0.3 = 0.2 above its node upward, so the node ends at -0.2. Scale multiplies the shape: the
    // hull's half height 0.5 times 3 gives 1.5.
    const Case cases[] = {
        {"box", comp("BoxCollider", {{"size", {1, 0.6f, 1}}}), {1, 1, 1}, 0.3f},
        {"scaled box", comp("BoxCollider", {{"size", {1, 0.6f, 1}}}), {2, 2, 2}, 0.6f},
        {"offset box", comp("BoxCollider", {{"size", {1, 0.6f, 1}}, {"center", {0, 0.5f, 0}}}), {1, 1, 1}, -0.2f},
        {"sphere", comp("SphereCollider", {{"radius", 0.4f}}), {1, 1, 1}, 0.4f},
        {"capsule lying along X", comp("CapsuleCollider", {{"radius", 0.3f}, {"height", 2}, {"direction", "X"}}), {1, 1, 1}, 0.3f},
        {"cylinder lying along Z", comp("CylinderCollider", {{"radius", 0.45f}, {"height", 1}, {"direction", "Z"}}), {1, 1, 1}, 0.45f},
        {"flat cylinder", comp("CylinderCollider", {{"radius", 1}, {"height", 0.2f}}), {1, 1, 1}, 0.1f},
        {"hull cube", comp("ConvexHullCollider", {{"points", cube}}), {1, 3, 1}, 1.5f},
    };
    for (const Case& c : cases) {
        test::HeadlessGame game;
        json thing = node("Thing", {0, 3, 0}, {comp("RigidBody", {{"mass", 20}}), c.collider});
        thing["scale"] = vec(c.scale);
        game.load(scene({meshGround(), thing}));
        game.frames(150, kH);
        EXPECT_NEAR(game.find("/Thing")->position().y, c.restY, 0.015f) << c.what;
    }
}

// Slide and bounce with the mean friction and bounciness of the two colliders.
TEST(Shapes, ContactsUseTheMeanFrictionAndBouncinessOfTheTwoColliders) {
    struct Case { float groundFriction, boxFriction, expectedMu; };
    // The means are (0.2 + 0.6) / 2 = 0.4 and (1 + 0.6) / 2 = 0.8. At 4 m/s they give slides of
    // about 2.04 m and 1.02 m, both over well within the 3 s run.
    const Case slides[] = {{0, 0, 0}, {0.2f, 0.6f, 0.4f}, {1, 0.6f, 0.8f}};
    for (const Case& c : slides) {
        test::HeadlessGame game;
        json block = box("Block", {0, 0.5f, 0}, {1, 1, 1}, 10);
        // box() puts the RigidBody first, so index 1 is the BoxCollider.
        block["components"][1]["friction"] = c.boxFriction;
        game.load(scene({ground(c.groundFriction), block}));
        game.frames(10, kH);
        game.get<RigidBody>("/Block")->setVelocity({4, 0, 0});
        game.frames(150, kH);
        float travelled = game.find("/Block")->position().x;
        if (c.expectedMu == 0) EXPECT_GT(travelled, 11.5f); // 3 s at 4 m/s, nothing slowing it
        else EXPECT_NEAR(travelled, 16 / (2 * c.expectedMu * 9.81f), 0.1f) << c.expectedMu; // v²/2µg
    }
    // Ball and floor get the same bounciness, so the mean of the two is that value itself.
    auto reboundOf = [](float bounciness) {
        test::HeadlessGame game;
        json ball = node("Ball", {0, 5, 0}, {comp("RigidBody", {{"mass", 1}}),
                                            comp("SphereCollider", {{"radius", 0.25f}, {"bounciness", bounciness}})});
        json floor = node("Floor", {0, -0.5f, 0}, {comp("BoxCollider", {{"size", {20, 1, 20}}, {"bounciness", bounciness}})});
        game.load(scene({floor, ball}));
        float peak = 0;
        bool fell = false;
        for (int i = 0; i < 200; ++i) {
            game.frames(1, kH);
            float y = game.find("/Ball")->position().y;
            // Without this flag the 5 m start height would count as the peak. The ball rests with
            // its centre at 0.25, just under the limit.
            if (y < 0.3f) fell = true; // at the floor: what follows is the rebound
            if (fell) peak = std::max(peak, y);
        }
        return peak;
    };
    EXPECT_LT(reboundOf(0), 0.3f);
    EXPECT_GT(reboundOf(0.9f), 2.5f); // 0.9 of the speed back: about 0.81 of the 4.75 m drop
}

} // namespace
} // namespace ly
