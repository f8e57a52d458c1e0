// The operator's load display: the load chart between and beyond its points, the chart chosen by
// the outriggers, and the cut-off at the chart's limit that stops only the motions raising the
// load moment.
#include <gtest/gtest.h>

#include <functional>

#include "crane/CraneFixture.h"
#include "crane/LoadMomentIndicator.h"
#include "platform/Node.h"
#include "platform/ui/Text.h"

namespace ly::test {
namespace {

// Capacity stays at the first value below the first radius, runs linearly between points and drops
// to zero just past the last. At 4.5, halfway from 3 to 6, it is 9000 - 3000 / 2 = 7500; at 9,
// three quarters of the way from 6 to 10, it is 6000 - 0.75 * 4000 = 3000. The last radius itself
// still counts: 10 gives 2000, 10.01 gives 0.
TEST(LoadChart, CapacityBetweenAndBeyondTheChartPoints) {
    const std::vector<float> r = {3, 6, 10};
    const std::vector<float> kg = {9000, 6000, 2000};
    struct Case {
        float radius, capacity;
    } cases[] = {{0, 9000}, {3, 9000}, {4.5f, 7500}, {6, 6000}, {9, 3000}, {10, 2000}, {10.01f, 0}, {40, 0}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(LoadMomentIndicator::capacityAt(r, kg, c.radius), c.capacity) << c.radius;
    EXPECT_FLOAT_EQ(LoadMomentIndicator::capacityAt({}, {}, 1), 0) << "no chart, no lifting";
}

// The rig with a display whose charts are flat (on outriggers / on tyres) and a load on the hook.
struct LoadRig {
    // The load is kinematic, so gravity cannot move it while a test measures, and its
    // cargoCapture_Bool is false, the state a crate has while it hangs on the hook.
    explicit LoadRig(float loadKg, bool cutOff = true) {
        json scene = craneRig();
        scene["objects"].push_back({{"name", "Load"},
                                    {"position", {0, 0, 5}},
                                    {"components",
                                     {{{"type", "RigidBody"}, {"mass", loadKg}, {"isKinematic", true}},
                                      {{"type", "Props"}, {"cargoCapture_Bool", false}}}}});
        scene["objects"].push_back(uiNode("Moment", {{"type", "Text"}}));
        // Both chart points carry the same capacity, so out to radius 50 the share depends only on
        // the load and the chosen chart: 600 on tyres is 0.6, whatever the radius.
        scene["objects"].push_back({{"name", "Display"},
                                    {"components",
                                     {{{"type", "LoadMomentIndicator"}, {"craneControllerScript", "/Crane"},
                                       {"boomHead", "/Crane/Super/Pivot/P2"}, {"loads", {"/Load"}},
                                       {"chartRadius", {0, 50}}, {"chartOnOutriggers", {4000, 4000}},
                                       {"chartOnTyres", {1000, 1000}}, {"cutOff", cutOff},
                                       {"momentText", "/Moment"}}}}});
        game.load(scene);
        // The display gets frames to run in before a test reads it or calls a motion.
        game.frames(2, dt);
    }
    HeadlessGame game;
    static constexpr float dt = 0.1f;
    LoadMomentIndicator* display() { return game.get<LoadMomentIndicator>("/Display"); }
    CraneController* crane() { return game.get<CraneController>("/Crane"); }
    Node* node(const std::string& p) { return game.find(p); }
};

// One row of the motion table. Only a change in what measure returns counts, so its unit and sign
// do not matter.
struct Motion {
    const char* name;
    bool raisesMoment;
    std::function<void(CraneController&)> run; // three frames' worth of the motion
    std::function<float(LoadRig&)> measure;
};

// The label and the flag tell which way the load moment goes, not the method name: Arron0UP stands
// here for lowering and Arron0DOWN for raising.
const Motion kMotions[] = {
    {"lowering the boom", true, [](CraneController& c) { c.Arron0UP(); },
     [](LoadRig& r) { return fieldOf<Vec3>(r.crane(), "myRotationArrow0").x; }},
    {"raising the boom", false, [](CraneController& c) { c.Arron0DOWN(); },
     [](LoadRig& r) { return fieldOf<Vec3>(r.crane(), "myRotationArrow0").x; }},
    // A change of telescope direction first moves one step the old way: three steps net one.
    {"extending the boom", true, [](CraneController& c) { c.kolsistemkisalt(); },
     [](LoadRig& r) { return r.node("/Crane/Super/Pivot/S0")->localPosition().z; }},
    {"retracting the boom", false, [](CraneController& c) { c.kolsistemuzat(); },
     [](LoadRig& r) { return r.node("/Crane/Super/Pivot/S0")->localPosition().z; }},
    {"hauling in", true, [](CraneController& c) { c.halatsistemkaldir(); },
     [](LoadRig& r) { return r.crane()->limitHook; }},
    {"paying out", false, [](CraneController& c) { c.halatsistemindir(); },
     [](LoadRig& r) { return r.crane()->limitHook; }},
    {"slewing", false, [](CraneController& c) { c.kabinsagcalistir(); },
     [](LoadRig& r) { return r.node("/Crane/Super")->localEulerAngles().y; }},
};

TEST(LoadMoment, AtTheLimitOnlyTheMotionsThatRaiseTheMomentStop) {
    struct Setting {
        const char* name;
        float load;
        bool cutOff;
        bool overLimit;
    } settings[] = {
        {"within the chart", 600, true, false},
        {"past the chart", 5000, true, true},
        {"past the chart in the sandbox", 5000, false, false},
    };
    for (auto& s : settings) {
        for (auto& m : kMotions) {
            SCOPED_TRACE(std::string(s.name) + ", " + m.name);
            // A fresh rig for every pair, so no motion inherits the position or the stored
            // telescope direction left by the one before.
            LoadRig rig(s.load, s.cutOff);
            EXPECT_EQ(rig.display()->momentShare() >= 1, s.load > 1000) << "on tyres: 1 t";
            float before = m.measure(rig);
            // The motions are called directly, without keys or frames in between. Three calls
            // matter for the telescope: one step the old way and two the new leave a net step,
            // while two calls would cancel out and look like a cut-off.
            for (int i = 0; i < 3; ++i) m.run(*rig.crane());
            bool moved = std::abs(m.measure(rig) - before) > 1e-4f;
            // A motion may stand still only when the cut-off is active, the load is past the chart
            // and the motion raises the moment. With cutOff false the share still reads 5, yet
            // everything moves.
            EXPECT_EQ(moved, !(s.overLimit && m.raisesMoment));
        }
    }
}

// On the tyres' chart of 1000 the loads give shares of 0.5, 0.95 and 1.5, one inside each colour
// band. The stop colour replaces the warning, so warn is false at 1500.
TEST(LoadMoment, GaugeIsGreenThenWarnsFrom90PercentAndStopsAt100) {
    struct Case {
        float load;
        bool warn, stop;
    } cases[] = {{500, false, false}, {950, true, false}, {1500, false, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.load);
        LoadRig rig(c.load);
        auto* d = rig.display();
        const Text* t = rig.game.get<Text>("/Moment");
        Color32 want = c.stop ? d->stopColor : c.warn ? d->warnColor : d->okColor;
        EXPECT_EQ(t->color.r, want.r);
        EXPECT_EQ(t->color.g, want.g);
        EXPECT_EQ(t->text.find("DURDU") != std::string::npos, c.stop) << t->text;
    }
}

TEST(LoadMoment, OutriggersSetChooseTheirChart) {
    LoadRig rig(1500);
    auto* d = rig.display();
    EXPECT_FALSE(d->outriggersSet());
    EXPECT_FLOAT_EQ(d->capacity(), 1000);
    EXPECT_NEAR(d->workingRadius(), 5, 1e-4f);
    EXPECT_NE(rig.game.get<Text>("/Moment")->text.find("150"), std::string::npos);
    // Beams out and jacks down at every corner: the outrigger chart.
    for (const char* corner : {"FL", "FR", "BL", "BR"}) {
        std::string s = corner;
        rig.node("/Crane/Out/Beam" + s)->setLocalPosition({2, 0, 0});
        rig.node("/Crane/Out/Beam" + s + "/Rack" + s)->setLocalPosition({0, -1, 0});
    }
    // The nodes were moved directly, so a frame runs before the display is read again.
    rig.game.frames(1, LoadRig::dt);
    EXPECT_TRUE(d->outriggersSet());
    EXPECT_FLOAT_EQ(d->capacity(), 4000);
    EXPECT_FLOAT_EQ(d->momentShare(), 1500.0f / 4000);
    // One jack up again: back on the tyres' chart.
    rig.node("/Crane/Out/BeamBR/RackBR")->setLocalPosition({0, -0.5f, 0});
    rig.game.frames(1, LoadRig::dt);
    EXPECT_FALSE(d->outriggersSet());
    // Back on 1000 the share is 1.5 again: a single jack at -0.5 is enough to lose the outrigger
    // chart, even with its beam still out.
    EXPECT_GE(d->momentShare(), 1);
}

} // namespace
} // namespace ly::test
