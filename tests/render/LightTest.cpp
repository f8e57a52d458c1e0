// Lamps light what they point at only while enabled; the sun can come from a light component.
#include <gtest/gtest.h>

#include "platform/Light.h"
#include "render/RenderFixture.h"

namespace ly::test {
namespace {

nlohmann::json darkness() {
    return {{"sunIntensity", 0}, {"ambientIntensity", 0}, {"skyZenith", {0, 0, 0}}, {"skyHorizon", {0, 0, 0}},
            {"skyGround", {0, 0, 0}}};
}

// A camera 4 m above a grey floor looking straight down, and a lamp beside it.
nlohmann::json lampOverFloor(const std::string& kind, std::vector<float> lampPos) {
    auto cam = forwardCamera();
    cam["position"] = {0, 4, 0};
    cam["rotation"] = {90, 0, 0};
    nlohmann::json lamp = {{"name", "Lamp"}, {"position", lampPos}, {"rotation", {90, 0, 0}},
                           {"components", {{{"type", "Light"}, {"kind", kind}, {"color", {1, 0.9, 0.7, 1}},
                                            {"intensity", 3}, {"range", 12}, {"spotAngle", 40}}}}};
    return sceneOf({cam, lamp, meshObject("Floor", {0, 0, 0}, "plane", "materials/white_paint.json", {40, 1, 40})},
                   darkness());
}

TEST(Lights, LampsLightTheFloorOnlyWhileEnabled) {
    for (const char* kind : {"Point", "Spot"}) {
        RenderGame g;
        g.game.load(lampOverFloor(kind, {0, 3, 0}));
        g.game.frames(1);
        Light* lamp = g.game.get<Light>("/Lamp");
        ASSERT_NE(lamp, nullptr);
        Picture on = g.shoot();
        lamp->setEnabled(false);
        Picture off = g.shoot();
        float litCentre = on.mean(0.45f, 0.45f, 0.55f, 0.55f).brightness();
        EXPECT_GT(litCentre, 0.3f) << kind;
        EXPECT_LT(off.mean(0.45f, 0.45f, 0.55f, 0.55f).brightness(), 0.02f) << kind;
        if (std::string(kind) == "Spot") {
            // Outside its 40° cone the spot leaves the floor dark.
            EXPECT_LT(on.mean(0.0f, 0.0f, 0.08f, 0.1f).brightness(), litCentre * 0.1f);
        }
    }
}

TEST(Lights, ADirectionalLightIsTheSun) {
    // The scene's own sun is off; a directional light straight down lights the floor, and
    // switching it off leaves it dark.
    auto scene = lampOverFloor("Directional", {0, 10, 0});
    RenderGame g;
    g.game.load(scene);
    g.game.frames(1);
    EXPECT_GT(g.shoot().mean(0.4f, 0.4f, 0.6f, 0.6f).brightness(), 0.5f);
    g.game.get<Light>("/Lamp")->setEnabled(false);
    EXPECT_LT(g.shoot().mean(0.4f, 0.4f, 0.6f, 0.6f).brightness(), 0.02f);
}

} // namespace
} // namespace ly::test
