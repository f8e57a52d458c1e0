// Shared materials, renderer-own colours and the "_EMISSION" keyword, seen in real pictures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/MaterialLoader.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "render/RenderFixture.h"

namespace ly::test {
namespace {

// Two boxes left and right of the view (and a third below) sharing one material.
nlohmann::json threeBoxes(const std::string& shared, const std::string& other, nlohmann::json render = nlohmann::json::object()) {
    // Low takes its own material argument, so a test can pass the same file again or a different
    // one as a control.
    return sceneOf({forwardCamera(), meshObject("Left", {-1.5f, 0, 6}, "box", shared),
                    meshObject("Right", {1.5f, 0, 6}, "box", shared),
                    meshObject("Low", {0, -1.6f, 6}, "box", other)},
                   render);
}

// Averages a small patch around the point where a box's front face appears. The boxes are 1 m deep
// and centred at z = 6, so the near face is at 5.5; projecting the centre instead would shift the
// patch for boxes off the middle of the view.
Rgb boxColour(const Picture& p, float x, float y) {
    float fx, fy;
    project(x, y, 5.5f, float(p.width) / float(p.height), fx, fy);
    return p.mean(fx - 0.02f, fy - 0.02f, fx + 0.02f, fy + 0.02f);
}

TEST(Material, OwnColourTouchesOnlyItsRenderer) {
    RenderGame g;
    g.game.load(threeBoxes("materials/red_paint.json", "materials/red_paint.json"));
    g.game.frames(1);
    auto* left = g.game.get<MeshRenderer>("/Left");
    auto* right = g.game.get<MeshRenderer>("/Right");
    ASSERT_TRUE(left && right);
    // The later checks rest on this: only if both renderers hold the same instance does an
    // unchanged colour on the right show that setColor left the material alone.
    ASSERT_EQ(left->material.get(), right->material.get()) << "one shared material instance";
    // Copied before the recolouring, so that it can be compared with the material afterwards.
    Color shared = left->material->color;

    left->setColor({0, 1, 0, 1});
    Picture p = g.shoot();
    Rgb l = boxColour(p, -1.5f, 0), r = boxColour(p, 1.5f, 0), low = boxColour(p, 0, -1.6f);
    EXPECT_GT(l.g, l.r + 0.2f) << "the recoloured box is green";
    EXPECT_GT(r.r, r.g + 0.2f) << "its neighbour keeps the material's red";
    EXPECT_GT(low.r, low.g + 0.2f);
    EXPECT_EQ(right->material->color, shared) << "the shared material is untouched";
    EXPECT_EQ(right->color(), shared);
    EXPECT_FALSE(right->hasOwnColor());

    left->clearColor();
    Rgb back = boxColour(g.shoot(), -1.5f, 0);
    EXPECT_GT(back.r, back.g + 0.2f) << "clearing the own colour shows the material again";
}

// The keyword is switched through Left's material alone, and both Left and Right must follow
// because they share it. Low uses another material file and must stay dark throughout.
TEST(Material, EmissionKeywordLightsEveryUser) {
    // Darkness: no sun and no ambient light, so only emission can light a box.
    nlohmann::json night = {{"sunIntensity", 0}, {"ambientIntensity", 0}, {"skyZenith", {0, 0, 0}},
                            {"skyHorizon", {0, 0, 0}}, {"skyGround", {0, 0, 0}}};
    RenderGame g;
    g.game.load(threeBoxes("materials/lamp_truck.json", "materials/lamp_crane.json", night));
    g.game.frames(1);
    Material* lamp = g.game.get<MeshRenderer>("/Left")->material.get();
    ASSERT_NE(lamp, nullptr);
    // The lamp has to start unlit, or the first dark picture would only show that disableKeyword
    // works, not what the file sets.
    ASSERT_FALSE(lamp->isKeywordEnabled("_EMISSION"));

    struct Case {
        bool on;
        float minLit, maxLit;
    };
    // Off, on, then off again: the last step catches emission that stays lit once it has been
    // enabled.
    for (Case c : {Case{false, 0.0f, 0.05f}, Case{true, 0.5f, 1.0f}, Case{false, 0.0f, 0.05f}}) {
        if (c.on) lamp->enableKeyword("_EMISSION");
        else lamp->disableKeyword("_EMISSION");
        Picture p = g.shoot();
        for (float x : {-1.5f, 1.5f}) {
            float b = boxColour(p, x, 0).brightness();
            EXPECT_GE(b, c.minLit) << "keyword " << c.on << ", box at x " << x;
            EXPECT_LE(b, c.maxLit) << "keyword " << c.on << ", box at x " << x;
        }
        EXPECT_LT(boxColour(p, 0, -1.6f).brightness(), 0.05f) << "the other lamp material stays dark";
    }
    lamp->disableKeyword("_EMISSION");
}

// The first case must parse in full. Each of the others has a single fault: an unknown key, a
// colour with two components, a string where a list belongs, or a top level that is not an object.
// The error has to mention the part at fault.
TEST(Material, FilesAreReadStrictly) {
    struct Case {
        const char* json;
        bool ok;
        const char* errorPart;
    };
    const Case cases[] = {
        {R"({"color": [0.2, 0.4, 0.6], "emission": [1, 1, 1], "keywords": ["_EMISSION"], "pattern": "grass",
            "textureScale": [3, 4], "worldUV": true, "smoothness": 0.5, "metallic": 1})", true, ""},
        {R"({"colour": [1, 0, 0]})", false, "colour"},
        {R"({"color": [1, 0]})", false, "color"},
        {R"({"keywords": "_EMISSION"})", false, "keywords"},
        {R"([1, 2])", false, "object"},
    };
    for (const Case& c : cases) {
        Material m;
        std::string error;
        EXPECT_EQ(materialFromJson(nlohmann::json::parse(c.json), m, error), c.ok) << c.json;
        // An empty errorPart is found in any string, so for the good case this line checks
        // nothing.
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.json << " -> " << error;
        if (c.ok) {
            // The file gives three components, so the expected alpha of 1 is the default filled in
            // by the reader. The same holds for the emission below.
            EXPECT_EQ(m.color, (Color{0.2f, 0.4f, 0.6f, 1}));
            EXPECT_TRUE(m.isKeywordEnabled("_EMISSION"));
            EXPECT_EQ(m.activeEmission(), (Color{1, 1, 1, 1}));
            EXPECT_EQ(m.textureScale, (Vec2{3, 4}));
            EXPECT_TRUE(m.worldUV);
        }
    }
}

} // namespace
} // namespace ly::test
