// Ray casts against the scene's solid colliders.
#include <gtest/gtest.h>

#include "physics/PhysicsScenes.h"
#include "platform/Physics.h"
#include "support/Headless.h"

namespace ly {
namespace {

using namespace physcenes;

TEST(Raycast, HitsTheNearestSolidColliderAndPassesThroughTriggers) {
    test::HeadlessGame game;
    // A body of two colliders (a base and a mast on a child node), a trigger above it, ground.
    json truck = node("Truck", {0, 0.5f, 0},
                      {comp("RigidBody", {{"mass", 100}}), comp("BoxCollider", {{"size", {2, 1, 4}}})},
                      {node("Mast", {0, 1.5f, 1}, {comp("BoxCollider", {{"size", {0.5f, 2, 0.5f}}})})});
    json zone = node("Zone", {0, 5, 0}, {comp("BoxCollider", {{"size", {6, 2, 6}}, {"isTrigger", true}})});
    game.load(scene({ground(), truck, zone}));
    game.frames(2, 0.02f);
    RigidBody* body = game.get<RigidBody>("/Truck");

    struct Case { Vec3 origin, dir; const char* collider; float distance; const RigidBody* ignore; };
    const Case cases[] = {
        {{0, 10, -1}, {0, -1, 0}, "/Truck", 9.0f, nullptr},     // the base's top at y = 1
        {{0, 10, 1}, {0, -2, 0}, "/Truck/Mast", 7.0f, nullptr}, // the mast's top at y = 3
        {{0, 10, 1}, {0, -1, 0}, "/Ground", 10.0f, body},       // the body ignored
        {{2.5f, 10, 2.5f}, {0, -1, 0}, "/Ground", 10.0f, nullptr}, // through the trigger only
        {{-9, 0.5f, 0}, {1, 0, 0}, "/Truck", 8.0f, nullptr},    // sideways onto the base
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(c.origin, c.dir, hit, 100, c.ignore)) << c.collider;
        EXPECT_EQ(hit.collider->node().path(), c.collider);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.collider;
        EXPECT_NEAR(distance(hit.point, c.origin + c.dir.normalized() * hit.distance), 0, 1e-3f);
        EXPECT_NEAR(dot(hit.normal, c.dir.normalized()), -1, 1e-3f);
        EXPECT_EQ(hit.rigidbody(), std::string(c.collider).rfind("/Truck", 0) == 0 ? body : nullptr);
    }
    RaycastHit miss;
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, 1, 0}, miss));       // up into nothing
    EXPECT_FALSE(Physics::raycast({0, 10, -1}, {0, -1, 0}, miss, 8.5f)); // too short
}

} // namespace
} // namespace ly
