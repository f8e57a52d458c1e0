// What the camera shows: the enabled camera renders, line strips stay visible.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/LineRenderer.h"
#include "platform/Node.h"
#include "render/RenderFixture.h"

namespace ly::test {
namespace {

TEST(SceneView, TheEnabledCameraRendersAndDisabledOnesKeepTheirPose) {
    // Camera A looks at a red box, camera B (turned around) at a blue one.
    auto camB = forwardCamera("CamB");
    camB["rotation"] = {0, 180, 0};
    camB["components"][0]["enabled"] = false;
    RenderGame g;
    g.game.load(sceneOf({forwardCamera("CamA"), camB,
                         meshObject("Red", {0, 0, 5}, "box", "materials/red_paint.json", {4, 4, 1}),
                         meshObject("Blue", {0, 0, -5}, "box", "materials/blue_paint.json", {4, 4, 1})}));
    g.game.frames(1);
    auto* a = g.game.get<Camera>("/CamA");
    auto* b = g.game.get<Camera>("/CamB");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Camera::main(), a);
    Rgb centre = g.shoot().mean(0.45f, 0.45f, 0.55f, 0.55f);
    EXPECT_GT(centre.r, 2 * centre.b);

    a->setEnabled(false);
    b->setEnabled(true);
    Vec3 poseA = a->node().position();
    EXPECT_EQ(Camera::main(), b);
    centre = g.shoot().mean(0.45f, 0.45f, 0.55f, 0.55f);
    EXPECT_GT(centre.b, 2 * centre.r);
    EXPECT_EQ(a->node().position(), poseA);

    // Of two enabled cameras the higher depth wins; with none enabled nothing is drawn.
    a->setEnabled(true);
    a->depth = 1;
    EXPECT_EQ(Camera::main(), a);
    a->setEnabled(false);
    b->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    g.shoot();
    EXPECT_EQ(g.renderer().sceneRenderer()->stats().meshesDrawn, 0);
}

TEST(SceneView, ThinLineStripsStayVisibleFromAfar) {
    // A 1.5 cm sling seen from 40 m is well under a pixel wide; it must still show.
    nlohmann::json line = {{"name", "Sling"},
                           {"components",
                            {{{"type", "LineRenderer"}, {"material", "materials/red_paint.json"},
                              {"startWidth", 0.015}, {"endWidth", 0.015},
                              {"positions", {{-10, 0, 40}, {10, 0, 40}}}}}}};
    RenderGame g;
    g.game.load(sceneOf({forwardCamera(), line}));
    g.game.frames(1);
    Picture p = g.shoot(320, 180);
    int red = 0;
    for (int x = 0; x < p.width; ++x)
        for (int y = p.height / 2 - 2; y <= p.height / 2 + 2; ++y) {
            Rgb c = p.at(x, y);
            if (c.r > c.b) ++red; // the sky behind is bluish
        }
    EXPECT_GT(red, 60) << "the sling should cross much of the picture";

    // Points set at run time move it; with fewer than two points nothing is drawn.
    auto* lr = g.game.get<LineRenderer>("/Sling");
    lr->setPositionCount(2);
    lr->setPosition(0, {-10, 5, 40});
    lr->setPosition(1, {10, 5, 40});
    g.shoot(320, 180);
    EXPECT_EQ(g.renderer().sceneRenderer()->stats().linesDrawn, 1);
    lr->setPositionCount(1);
    g.shoot(320, 180);
    EXPECT_EQ(g.renderer().sceneRenderer()->stats().linesDrawn, 0);
}

} // namespace
} // namespace ly::test
