// Physics components that cannot work are load errors naming the object, component and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/PhysicsScenes.h"
#include "support/Headless.h"

namespace ly {
namespace {

using namespace physcenes;

// Loads a one-object scene for each table row, with a setting that cannot work, and checks that
// the load fails with exactly one error line. A row holds a label for failure messages, the
// components put on the node Thing, and text which that line must contain. The loop builds the
// game and the scene anew per row, so no row sees another's state.
struct BadCase {
    const char* what;
    json components;
    const char* expected; // a piece of the one error line
};

TEST(PhysicsLoadErrors, NameTheObjectComponentAndField) {
    const json body = comp("RigidBody");
    // A row may break only one rule, because the loop demands a single error. That is why the
    // joint rows about connectedBody or an axis also carry a RigidBody: a joint without one is an
    // error in itself. In the mesh row, index 3 sits at position 2 of {0, 1, 3}, while three
    // vertices allow only 0 to 2.
    const BadCase cases[] = {
        {"sphere radius 0", {comp("SphereCollider", {{"radius", 0}})},
         "/Thing [SphereCollider].radius: must be above 0"},
        {"flat box", {comp("BoxCollider", {{"size", {1, 0, 1}}})},
         "/Thing [BoxCollider].size: every edge must be above 0"},
        {"negative capsule", {comp("CapsuleCollider", {{"radius", -1}})},
         "/Thing [CapsuleCollider].radius: expected 0..10000 m, got -1"},
        {"cylinder height 0", {comp("CylinderCollider", {{"height", 0}})},
         "/Thing [CylinderCollider].height: must be above 0"},
        {"hull of 3 points", {comp("ConvexHullCollider", {{"points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}})},
         "[ConvexHullCollider].points: a convex hull needs at least 4 points, got 3"},
        {"flat hull", {comp("ConvexHullCollider", {{"points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}}})},
         "[ConvexHullCollider].points: the points lie in one plane"},
        {"mesh index out of range", {comp("MeshCollider", {{"vertices", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}}, {"triangles", {0, 1, 3}}})},
         "[MeshCollider].triangles: index 3 at 2 is outside the 3 vertices"},
        {"mesh on a body", {body, comp("MeshCollider", {{"vertices", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}}, {"triangles", {0, 1, 2}}})},
         "[MeshCollider]: a mesh collider is static"},
        {"bounciness 2", {comp("BoxCollider", {{"bounciness", 2}})},
         "[BoxCollider].bounciness: expected 0..1, got 2"},
        {"massless body", {comp("RigidBody", {{"mass", 0}})}, "[RigidBody].mass: must be above 0"},
        {"joint without a body", {comp("FixedJoint")}, "[FixedJoint]: a joint needs a RigidBody"},
        {"joint to itself", {body, comp("ConfigurableJoint", {{"connectedBody", "/Thing"}})},
         "[ConfigurableJoint].connectedBody: connects the joint's own body to itself"},
        {"limited angular axis", {body, comp("ConfigurableJoint", {{"angularZMotion", "Limited"}})},
         "[ConfigurableJoint].angularZMotion: angular axes are Locked or Free"},
        {"joint to a missing body", {body, comp("ConfigurableJoint", {{"connectedBody", "/Nowhere"}})},
         "[ConfigurableJoint].connectedBody"},
    };
    for (const BadCase& c : cases) {
        test::HeadlessGame game;
        std::vector<std::string> errors;
        json doc = scene({node("Thing", {}, c.components)});
        EXPECT_FALSE(game.engine().loadSceneJson(doc, "bad", &errors, "bad.json")) << c.what;
        // The message is built only when the check fails, so errors[1] is read with two or more
        // entries and never with one.
        ASSERT_EQ(errors.size(), 1u) << c.what << ": " << (errors.empty() ? "" : errors[1]);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << c.what << ": " << errors[0];
        // rfind starting at 0 can match only at the very beginning, so the line must open with the
        // file name passed to loadSceneJson.
        EXPECT_EQ(errors[0].rfind("bad.json: ", 0), 0u) << errors[0];
    }
}

} // namespace
} // namespace ly
