// The fork lift's command rule and its mast coupling, the shuttling platform's waits and ride,
// and the strut ends kept facing each other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mechanisms/ForkController.h"
#include "mechanisms/MovingPlatform.h"
#include "platform/Node.h"
#include "platform/ui/Slider.h"
#include "vehicles/Probe.h"

namespace ly::test {
namespace {

// Written into each scene's physics settings as well, so frame counts turn straight into time and
// travel: 50 frames are 1 s, and at speed 1 a step moves 0.02.
constexpr float kStep = 0.02f; // one physics step per frame

// The mast stands on a frame raised `frameY` above the ground: the coupling height is the
// marker's world height, the limits are local.
nlohmann::json mastScene(float frameY, float slider, float carriageY = 0, float stageY = 0) {
    // The carriage can travel between the local heights 0 and 2, the stage tops out at 1, and
    // StageTop is also the coupling marker. With speedTranslate 1 a step moves 0.02, which the
    // expected heights below are computed from.
    return {{"settings", {{"physics", {{"fixedStep", kStep}}}}},
            {"objects",
             {{{"name", "Lift"}, {"position", {0, frameY, 0}},
               {"components", {{{"type", "ForkController"}, {"fork", "/Lift/Carriage"}, {"mast", "/Lift/Stage"},
                                {"pos1", "/Lift/Low"}, {"pos2", "/Lift/High"}, {"mastPos", "/Lift/StageTop"},
                                {"_forkSlide", "/Slider"}, {"speedTranslate", 1}}}},
               {"children", {{{"name", "Carriage"}, {"position", {0, carriageY, 0.5}}},
                             {{"name", "Stage"}, {"position", {0, stageY, 0.3}}},
                             {{"name", "Low"}, {"position", {0, 0, 0}}},
                             {{"name", "High"}, {"position", {0, 2, 0}}},
                             {{"name", "StageTop"}, {"position", {0, 1, 0.2}}}}}},
              {{"name", "Slider"},
               {"components", {{{"type", "UiRect"}}, {{"type", "Slider"}, {"minValue", -1}, {"maxValue", 1},
                                {"value", slider}}}}}}}};
}

// Loads the scene and spends the frame that has no physics step in the constructor, so a later
// frames(n) stands for n steps of movement.
struct Lift {
    Lift(float frameY, float slider, float carriageY = 0, float stageY = 0) {
        g.load(mastScene(frameY, slider, carriageY, stageY));
        g.frames(1, kStep); // the first frame comes before any physics step
    }
    float carriage() { return g.find("/Lift/Carriage")->localPosition().y; }
    float stage() { return g.find("/Lift/Stage")->localPosition().y; }
    // Reads the controller's flag by its field name, so renaming that field breaks these tests at
    // run time, not when compiling.
    bool coupled() { return fieldOf<bool>(g.get<ForkController>("/Lift"), "mastMoveTrue"); }
    HeadlessGame g;
};

// The table fixes the precedence: a slider at 1 or -1 decides alone, a slider at 0 holds the
// carriage whatever the keys say, and any value between lets the keys decide, with both keys
// cancelling out.
TEST(ForkController, SliderAgainstTheKeys) {
    struct Case { const char* name; float slider; bool pageUp, pageDown; int direction; };
    const Case cases[] = {
        {"slider up", 1, false, false, 1},
        {"slider up beats Page Down", 1, false, true, 1},
        {"slider down beats Page Up", -1, true, false, -1},
        {"slider at stop ignores Page Up", 0, true, false, 0},
        {"slider at stop ignores Page Down", 0, false, true, 0},
        {"off the notches Page Up raises", 0.5f, true, false, 1},
        {"off the notches Page Down lowers", -0.3f, false, true, -1},
        {"off the notches both keys cancel", 0.5f, true, true, 0},
        {"off the notches no key holds", 0.5f, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at 0.5 to leave room both ways: ten steps end at 0.7, 0.3 or still 0.5, clear of
        // the limits 0 and 2 and below the coupling height of 1.
        Lift l(0, c.slider, 0.5f);
        if (c.pageUp) down(l.g, Key::PageUp);
        if (c.pageDown) down(l.g, Key::PageDown);
        l.g.frames(10, kStep);
        EXPECT_NEAR(l.carriage(), 0.5f + c.direction * 10 * kStep, 1e-4);
    }
}

TEST(ForkController, StageJoinsAboveTheCouplingHeightAndStopsAtItsTop) {
    Lift l(0, 1);
    l.g.frames(40, kStep); // carriage 0 -> 0.8: below the coupling height of 1
    EXPECT_NEAR(l.carriage(), 0.8f, 1e-4);
    EXPECT_EQ(l.stage(), 0) << "the stage stays while the carriage rises alone";
    // The carriage passes 1 about ten steps into these thirty, leaving some twenty steps, or 0.4,
    // for the stage. The bound of 0.3 below allows for a few steps' difference in when the
    // coupling sets in.
    l.g.frames(30, kStep); // carriage reaches 1.4
    EXPECT_TRUE(l.coupled());
    EXPECT_GT(l.stage(), 0.3f) << "above the coupling height both rise";
    // 200 steps are worth 4 m of travel, far more than the 0.6 left, so both parts have come to
    // rest. They may stop up to one step from the marker, hence the tolerance of kStep.
    l.g.frames(200, kStep);
    EXPECT_NEAR(l.carriage(), 2, kStep + 1e-4) << "the carriage goes on to its own top";
    EXPECT_NEAR(l.stage(), 1, kStep + 1e-4) << "the stage stops at its top";
    // The scene starts the stage at z 0.3 and puts StageTop at 0.2, so driving the height alone
    // would fail here.
    EXPECT_NEAR(l.g.find("/Lift/Stage")->localPosition().z, 0.2f, 1e-5) << "the stage's depth is the marker's";
    // Coming down, the stage follows until the carriage is below the coupling height again.
    l.g.get<Slider>("/Slider")->setValue(-1);
    l.g.frames(200, kStep);
    EXPECT_NEAR(l.carriage(), 0, kStep + 1e-4);
    EXPECT_FALSE(l.coupled());
}

TEST(ForkController, CouplingComparesTheLocalHeightWithTheMarkersWorldHeight) {
    // On a frame raised by 0.5 the marker stands at 1.5 in the world: a carriage at a local 1.2
    // is not coupled, though it is above the marker's local 1.
    Lift l(0.5f, 0, 1.2f);
    l.g.frames(2, kStep);
    EXPECT_FALSE(l.coupled());
    // 0.5, 1 and 1.5 are exact in binary floating point, so this really is equality and not a near
    // miss.
    Lift at(0.5f, 0, 1.5f);
    at.g.frames(2, kStep);
    EXPECT_FALSE(at.coupled()) << "at exact equality the flag ends cleared";
    Lift above(0.5f, 0, 1.6f);
    above.g.frames(2, kStep);
    EXPECT_TRUE(above.coupled());
}

// A kinematic deck between two markers 2 m apart, with a crate resting on it.
nlohmann::json platformScene(float wait, bool startMoving, float startX) {
    // The crate starts in contact with the deck: its underside is at 0.35 - 0.25 = 0.1 and the
    // deck's top at 0.2 / 2 = 0.1. At speed 1 the 2 m between the markers take 100 steps.
    return {{"settings", {{"physics", {{"fixedStep", kStep}}}}},
            {"objects",
             {{{"name", "Shuttle"},
               {"components", {{{"type", "MovingPlatform"}, {"platform", "/Shuttle/Deck"}, {"startPos", "/Shuttle/A"},
                                {"endPos", "/Shuttle/B"}, {"platformSpeed", 1}, {"timerDown", wait},
                                {"isMoved", startMoving}}}},
               {"children",
                {{{"name", "Deck"}, {"position", {startX, 0, 0}},
                  {"components", {{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}},
                                  {{"type", "BoxCollider"}, {"size", {3, 0.2, 3}}, {"friction", 1}}}}},
                 {{"name", "A"}, {"position", {0, 0, 0}}},
                 {{"name", "B"}, {"position", {2, 0, 0}}}}}},
              {{"name", "Crate"}, {"position", {startX, 0.35, 0}},
               {"components", {{{"type", "RigidBody"}, {"mass", 50}},
                               {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}, {"friction", 1}}}}}}}};
}

TEST(MovingPlatform, WaitsAtTheStartFirstThenCarriesWhatRestsOnIt) {
    HeadlessGame g;
    g.load(platformScene(0.5f, false, 0));
    auto* p = g.get<MovingPlatform>("/Shuttle");
    g.frames(2, kStep); // the first frame comes before any physics step
    EXPECT_FALSE(p->isMoved) << "waiting from its first step";
    EXPECT_NEAR(p->timerDown, 0.5f - kStep, 1e-5);
    // Together with the single step above this makes 26. The 0.5 s wait is 25 steps long, so the
    // deck sets off on the step after it.
    g.frames(25, kStep); // the wait runs out after 26 steps
    EXPECT_TRUE(p->isMoved);
    EXPECT_FLOAT_EQ(p->timerDown, 0.5f) << "the wait is reloaded";
    // 100 steps cross the 2 m and the other 20 fall within the reloaded wait of 25, so the deck is
    // still at the far end when it is checked. A much longer run would catch it on its way back.
    g.frames(120, kStep);
    Node* deck = g.find("/Shuttle/Deck");
    EXPECT_NEAR(deck->position().x, 2, kStep + 1e-3) << "stops within a step of the far end";
    EXPECT_NEAR(g.find("/Crate")->position().x, deck->position().x, 0.05) << "the crate rode along";
}

TEST(MovingPlatform, ZeroWaitTurnsBackInTheStepItArrives) {
    HeadlessGame g;
    g.load(platformScene(0, true, 1.5f));
    auto* p = g.get<MovingPlatform>("/Shuttle");
    g.frames(2, kStep);
    EXPECT_TRUE(p->isMoved);
    Node* deck = g.find("/Shuttle/Deck");
    float x = deck->position().x;
    EXPECT_LT(x, 1.5f) << "away from the start it travels to the start when set moving";
    int steps = 1;
    // The trip back from 1.5 takes about 75 steps. The loop also ends if the platform stops to
    // wait, which the next check reports, and the cap of 200 keeps a platform that never turns
    // from hanging the test.
    while (p->isMoved && fieldOf<Ref<Node>>(p, "destination").get() == g.find("/Shuttle/A") && steps < 200) {
        g.frames(1, kStep);
        ++steps;
    }
    EXPECT_TRUE(p->isMoved) << "a wait of 0 sends it back in the step it arrives";
    EXPECT_EQ(fieldOf<Ref<Node>>(p, "destination").get(), g.find("/Shuttle/B"));
}

TEST(MovingPlatform, LeftAwayFromItsEndsAndNotMovingItStays) {
    HeadlessGame g;
    // Midway between the markers the deck is at neither end. 50 frames are ten times the 0.1 s
    // wait, so a timer that ran down here would have set it moving.
    g.load(platformScene(0.1f, false, 1.0f));
    g.frames(50, kStep);
    EXPECT_NEAR(g.find("/Shuttle/Deck")->position().x, 1.0f, 1e-5);
    EXPECT_FALSE(g.get<MovingPlatform>("/Shuttle")->isMoved);
}

TEST(KinematicP, StrutEndsFaceEachOtherAfterTheFrame) {
    HeadlessGame g;
    g.load(R"({"objects": [
      {"name": "Strut", "components": [{"type": "KinematicP", "Stan_1": "/Arm/Cylinder", "Stan_2": "/Rod"}]},
      {"name": "Arm", "rotation": [0, 0, 0], "children": [{"name": "Cylinder", "position": [0, 0, 0]}]},
      {"name": "Rod", "position": [0, 3, 4]}]})");
    g.frames(1);
    Node* a = g.find("/Arm/Cylinder");
    Node* b = g.find("/Rod");
    // With the cylinder at the origin and the rod at (0, 3, 4) the direction is (0, 0.6, 0.8). One
    // end must look along it and the other against it, giving dot products of 1 and -1.
    Vec3 ab = (b->position() - a->position()).normalized();
    EXPECT_NEAR(dot(a->forward(), ab), 1, 1e-5);
    EXPECT_NEAR(dot(b->forward(), ab), -1, 1e-5);
    // Moving one mount: both follow within the same frame.
    b->setPosition({4, 0, 0});
    g.frames(1);
    EXPECT_NEAR(dot(a->forward(), Vec3(1, 0, 0)), 1, 1e-5);
    EXPECT_NEAR(dot(b->forward(), Vec3(-1, 0, 0)), 1, 1e-5);
}

} // namespace
} // namespace ly::test
