// Hinged arm joints and linear slides: the key triplet, clamped and refused limits, signed start
// angles, the loader linkages' counter-turn, buttons adding to keys, and missing nodes named.
#include <gtest/gtest.h>

#include <algorithm>

#include "mechanisms/MovePos.h"
#include "mechanisms/RotatePosA.h"
#include "mechanisms/RotatePosB.h"
#include "platform/Node.h"
#include "vehicles/Probe.h"

namespace ly::test {
namespace {

constexpr float kDt = 1.0f / 50;

const char* kMachine = R"({"objects": [
  {"name": "Joint", "rotation": [-20, 0, 0], "components": [{"type": "RotatePosA",
     "KeyFOR": "U", "KeyAB": "Z", "KeyBAK": "O", "speed": 50, "minValue": -30, "maxValue": 30,
     "target": "/Joint", "myRotAxis": "XAxis"}]},
  {"name": "Loader", "components": [{"type": "RotatePosB",
     "KeyFOR1": "I", "KeyAB1": "X", "KeyBAK1": "K", "KeyFOR2": "T", "KeyAB2": "C", "KeyBAK2": "G",
     "Det": "/Loader/Det", "arm": "/Loader/Arm", "plate": "/Loader/Plate",
     "armSpeed": 10, "plateSpeed": 20, "minArmAngle": 20, "maxArmAngle": -5,
     "minPlateAngle": -40, "maxPlateAngle": 40}],
   "children": [{"name": "Arm"}, {"name": "Plate"}, {"name": "Det"}]},
  {"name": "Slide", "components": [{"type": "MovePos", "target": "/Slide/Stage", "speed": 1,
     "KeyFOR": "Digit1", "KeyAB": "F1", "KeyBAK": "Digit2", "forwardPos": [0, 0, 1], "rearPos": [0, 0, 0]}],
   "children": [{"name": "Stage", "position": [0.5, 0, 0.5]}]},
  {"name": "Gate", "components": [{"type": "MovePos2", "target": "/Gate/L", "targetB": "/Gate/R",
     "speed": 1, "KeyFOR": "Digit3", "KeyAB": "F2", "KeyBAK": "Digit4",
     "forwardPos": [-0.2, 0, 0], "rearPos": [0, 0, 0], "forwardPosB": [1, 0, 0], "rearPosB": [0, 0, 0]}],
   "children": [{"name": "L"}, {"name": "R"}]}
]})";

struct Rig {
    HeadlessGame g;
    Rig() {
        g.load(kMachine);
        g.frames(1, kDt);
    }
    void hold(std::initializer_list<Key> keys, int n) {
        for (Key k : keys) down(g, k);
        g.frames(n, kDt);
        for (Key k : keys) up(g, k);
        g.frames(1, 0); // the release lands without another step
    }
    float jointAngle() { return fieldOf<Vec3>(g.get<RotatePosA>("/Joint"), "myRotation").x; }
    float arm() { return fieldOf<Vec3>(g.get<RotatePosB>("/Loader"), "armRot").z; }
    float plate() { return fieldOf<Vec3>(g.get<RotatePosB>("/Loader"), "plateRot").z; }
    float det() { return fieldOf<Vec3>(g.get<RotatePosB>("/Loader"), "DetRot").z; }
    Vec3 at(const char* path) { return g.find(path)->localPosition(); }
};

TEST(Arms, OnlyTheSelectorWithADirectionMoves) {
    Rig r;
    float start = r.jointAngle();
    r.hold({Key::Z}, 10);
    r.hold({Key::U}, 10);
    r.hold({Key::Digit1}, 10);
    r.hold({Key::F1}, 10);
    EXPECT_FLOAT_EQ(r.jointAngle(), start);
    EXPECT_FLOAT_EQ(r.at("/Slide/Stage").z, 0.5f);
    r.hold({Key::Z, Key::U}, 10);
    EXPECT_NEAR(r.jointAngle(), start + 10 * 50 * kDt, 1e-3);
}

TEST(Arms, AJointStartingBelowZeroMovesAsAuthoredAndClampsOnItsLimit) {
    Rig r;
    // Resting at -20 it reads -20 (not 340): one step moves it one step, not to the limit.
    EXPECT_NEAR(r.jointAngle(), -20, 1e-3);
    r.hold({Key::Z, Key::O}, 1);
    EXPECT_NEAR(r.jointAngle(), -21, 1e-3);
    r.hold({Key::Z, Key::O}, 60);
    EXPECT_FLOAT_EQ(r.jointAngle(), -30);
    EXPECT_NEAR(r.g.find("/Joint")->localEulerAngles().x, 330, 1e-2);
    // A button and its key together: two steps a frame.
    r.g.get<RotatePosA>("/Joint")->ucacbuton();
    r.hold({Key::Z, Key::U}, 5);
    r.g.get<RotatePosA>("/Joint")->ucacbutondur();
    EXPECT_NEAR(r.jointAngle(), -30 + 2 * 5 * 50 * kDt, 1e-3);
}

TEST(Arms, LoaderArmCountersThePlateAndRefusesToLeaveItsRange) {
    Rig r;
    // Limits typed in reverse (20, -5) are put in order and work normally.
    r.hold({Key::X, Key::I}, 10);
    EXPECT_NEAR(r.arm(), 2, 1e-3);
    EXPECT_NEAR(r.plate(), -2, 1e-3);
    EXPECT_NEAR(r.det(), -2, 1e-3);
    // Plate steps take the follower along at the arm's rate.
    r.hold({Key::C, Key::T}, 5);
    EXPECT_NEAR(r.plate(), -2 + 5 * 20 * kDt, 1e-3);
    EXPECT_NEAR(r.det(), -2 + 5 * 10 * kDt, 1e-3);
    // Up to the top: the arm stops short by less than a step, never on a partial step.
    r.hold({Key::X, Key::I}, 200);
    EXPECT_LE(r.arm(), 20);
    EXPECT_GT(r.arm(), 20 - 10 * kDt);
    // Raise and lower held together: raise wins while it can, the refused raise lets lower run.
    float top = r.arm();
    r.hold({Key::X, Key::I, Key::K}, 1);
    EXPECT_NEAR(r.arm(), top - 10 * kDt, 1e-3);
    float before = r.arm();
    r.hold({Key::X, Key::I, Key::K}, 1);
    EXPECT_NEAR(r.arm(), before + 10 * kDt, 1e-3);
}

TEST(Arms, LoaderButtonsAddToTheirKeys) {
    Rig r;
    auto* b = r.g.get<RotatePosB>("/Loader");
    b->anakolkaldirbuton();
    r.hold({Key::X, Key::I}, 5);
    b->anakolkaldirdur();
    EXPECT_NEAR(r.arm(), 2 * 5 * 10 * kDt, 1e-3);
    r.g.frames(5, kDt);
    EXPECT_NEAR(r.arm(), 2 * 5 * 10 * kDt, 1e-3);
    EXPECT_NEAR(r.g.find("/Loader/Arm")->localEulerAngles().z, 2, 1e-3);
}

TEST(Slides, StepsHeadStraightForTheirEndAndStopOnIt) {
    Rig r;
    // From off the line (0.5, 0, 0.5) straight toward (0, 0, 1).
    r.hold({Key::F1, Key::Digit1}, 10);
    Vec3 p = r.at("/Slide/Stage");
    EXPECT_NEAR(p.x, -p.z + 1, 1e-4); // on the straight line to the end
    r.hold({Key::F1, Key::Digit1}, 100);
    EXPECT_EQ(r.at("/Slide/Stage").z, 1.0f);
    EXPECT_EQ(r.at("/Slide/Stage").x, 0.0f);
    // Both directions at an end: only the step away acts.
    r.hold({Key::F1, Key::Digit1, Key::Digit2}, 1);
    EXPECT_NEAR(r.at("/Slide/Stage").z, 1 - kDt, 1e-5);
    // A button with its own key: double speed.
    auto* m = r.g.get<MovePos>("/Slide");
    m->birincikolkisaltbuton();
    r.hold({Key::F1, Key::Digit2}, 5);
    m->birincikolkisaltbutondur();
    EXPECT_NEAR(r.at("/Slide/Stage").z, 1 - kDt - 2 * 5 * kDt, 1e-4);
}

TEST(Slides, TwoMembersReachTheirEndsIndependently) {
    Rig r;
    r.hold({Key::F2, Key::Digit3}, 20); // 0.4 m of travel each way
    EXPECT_FLOAT_EQ(r.at("/Gate/L").x, -0.2f);
    EXPECT_NEAR(r.at("/Gate/R").x, 0.4f, 1e-4);
    r.hold({Key::F2, Key::Digit4}, 100);
    EXPECT_EQ(r.at("/Gate/L").x, 0.0f);
    EXPECT_EQ(r.at("/Gate/R").x, 0.0f);
}

TEST(Arms, AMissingNodeIsAnErrorNamingTheObjectAndField) {
    HeadlessGame g;
    std::vector<std::string> errors;
    g.engine().loadSceneJson(nlohmann::json::parse(R"({"objects": [
      {"name": "Arm", "components": [{"type": "RotatePosA", "speed": 5}]},
      {"name": "Slide", "components": [{"type": "MovePos2", "target": "/Nope", "targetB": "/Slide"}]}
    ]})"), "t", &errors, "t.json");
    std::sort(errors.begin(), errors.end());
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "t.json: /Arm [RotatePosA].target: missing required reference",
                          "t.json: /Slide [MovePos2].target: reference to a missing object \"/Nope\""}));
}

} // namespace
} // namespace ly::test
