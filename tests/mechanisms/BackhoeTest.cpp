// The backhoe loader's behaviours: the front loader's X-axis linkage and its crosswise bucket
// buttons, the hydraulic drone's pitch by keys (never by rear-arm buttons), the rear arm's two
// boom button pairs, limits taken as they stand, strut pairs, and the drive's left-Shift brake.
#include <gtest/gtest.h>

#include <algorithm>

#include "mechanisms/CarControllerEX.h"
#include "mechanisms/FrontArrow.h"
#include "mechanisms/FrontBucket.h"
#include "mechanisms/RearArron.h"
#include "platform/AudioSource.h"
#include "platform/Node.h"
#include "platform/WheelCollider.h"
#include "platform/World.h"
#include "vehicles/Probe.h"

namespace ly::test {

namespace {

constexpr float kDt = 1.0f / 50;

const char* kBackhoe = R"({"objects": [
  {"name": "Hoe", "components": [
    {"type": "AudioSource", "loop": true},
    {"type": "RearArron", "targetA_L": "/Hoe/LegL", "targetB_R": "/Hoe/LegR", "speed": 1,
     "KeyFOR_L": "Digit1", "KeyAB_L": "F1", "KeyBAK_L": "Digit2", "forwardPos_L": [0, -1, 0],
     "KeyFOR_R": "Digit3", "KeyAB_R": "F1", "KeyBAK_R": "Digit4", "forwardPos_R": [0, -1, 0],
     "arrow0": "/Hoe/Shift", "speedRear_Arron": 1, "forwardPos_Arrow": [1, 0, 0],
     "Arrow1": "/Hoe/Shift/Swing", "minValue_Arrow1": -60, "maxValue_Arrow1": 60, "speedRear_Arrow1": 10,
     "myRotAxis_Arrow1": "YAxis",
     "Arrow2": "/Hoe/Shift/Swing/Boom", "KeyFOR_Arrow2": "I", "KeyAB_Arrow2": "C", "KeyBAK_Arrow2": "K",
     "speedRear_Arrow2": 10, "minValue_Arrow2": -30, "maxValue_Arrow2": 40,
     "Arrow3": "/Hoe/Shift/Swing/Boom/Dipper", "minValue_Arrow3": 40, "maxValue_Arrow3": -40,
     "speedRear_Arrow3": 10,
     "Arrow4": "/Hoe/Shift/Swing/Boom/Dipper/Bucket", "minValue_Arrow4": -90, "maxValue_Arrow4": 90,
     "arrow5": "/Hoe/Shift/Swing/Boom/Dipper", "speedRear_Arron5": 1,
     "Piston1F": "/Hoe/P1", "Piston2F": "/Hoe/Shift/Swing/Boom/P2",
     "Piston1G": "/Hoe/Q1", "Piston2G": "/Hoe/Q2", "Piston1B": "/Hoe/Q1", "Piston2B": "/Hoe/Q2",
     "Piston1D": "/Hoe/Q1", "Piston2D": "/Hoe/Q2", "Piston1C": "/Hoe/Q1", "Piston2C": "/Hoe/Q2",
     "Det1D": "/Hoe/Q1", "Det2D": "/Hoe/Q2", "Det1C": "/Hoe/Q1", "Det2C": "/Hoe/Q2"}],
   "children": [{"name": "LegL"}, {"name": "LegR"}, {"name": "P1", "position": [0, 1, 0]},
     {"name": "Q1"}, {"name": "Q2", "position": [1, 0, 0]},
     {"name": "Shift", "children": [{"name": "Swing", "children": [{"name": "Boom",
       "rotation": [-20, 0, 0], "children": [{"name": "P2", "position": [0, 0, -3]},
       {"name": "Dipper", "children": [{"name": "Bucket"}]}]}]}]}]},
  {"name": "Loader", "components": [
    {"type": "AudioSource", "loop": true},
    {"type": "FrontArrow", "KeyFOR1": "R", "KeyAB1": "Z", "KeyBAK1": "F",
     "KeyFOR2": "T", "KeyAB2": "X", "KeyBAK2": "G",
     "Det": "/Loader/Lever", "arm": "/Loader/Arms", "plate": "/Loader/Bucket",
     "armRot": [5, 0, 0], "plateRot": [-5, 0, 0], "armSpeed": 10, "plateSpeed": 20,
     "minArmAngle": -40, "maxArmAngle": 20, "minPlateAngle": -50, "maxPlateAngle": 50,
     "Pis1T": "/Loader/T1", "Pis2T": "/Loader/T2", "Pis1J": "/Loader/T1", "Pis2J": "/Loader/T2",
     "Pis1K": "/Loader/T1", "Pis2K": "/Loader/T2", "Pis1H": "/Loader/T1", "Pis2H": "/Loader/T2",
     "Pis1C": "/Loader/T1", "Pis2C": "/Loader/T2"},
    {"type": "FrontBucket", "Pis1T": "/Loader/T1", "Pis2T": "/Loader/T2", "KeyFOR": "Y", "KeyAB": "V",
     "KeyBAK": "H", "speed": 100, "minValue": 30, "maxValue": -30, "target": "/Loader/Jaw",
     "soundT": "/Hoe"}],
   "children": [{"name": "Arms"}, {"name": "Bucket"}, {"name": "Jaw"},
     {"name": "Lever", "rotation": [-10, 0, 0]},
     {"name": "T1", "position": [0, 0, 0]}, {"name": "T2", "position": [0, 1, 1]}]}
]})";

struct Hoe {
    HeadlessGame g;
    Hoe() {
        g.load(kBackhoe);
        g.frames(1, kDt);
    }
    RearArron* rear() { return g.get<RearArron>("/Hoe"); }
    FrontArrow* front() { return g.get<FrontArrow>("/Loader"); }
    float rearPitch() { return g.get<AudioSource>("/Hoe")->pitch; }
    float frontPitch() { return g.get<AudioSource>("/Loader")->pitch; }
    void hold(std::initializer_list<Key> keys, int n) {
        for (Key k : keys) down(g, k);
        g.frames(n, kDt);
    }
    void release(std::initializer_list<Key> keys) {
        for (Key k : keys) up(g, k);
        g.frames(1, 0);
    }
    float boom() { return rear()->myRotation_Arrow2.x; }
};

TEST(Backhoe, BoomButtonPairsAddUpAndNeverTouchThePitch) {
    Hoe h;
    EXPECT_NEAR(h.boom(), -20, 1e-3) << "start angle read signed";
    h.rear()->bombirileriac();
    h.rear()->bomkokac();
    h.g.frames(5, kDt);
    EXPECT_NEAR(h.boom(), -20 + 2 * 5 * 10 * kDt, 1e-3);
    h.rear()->bombirileriacdur();
    h.rear()->bombacdur();
    // Both stabiliser legs from one button; the side shift; none of it moves the drone.
    h.rear()->arkakaldirbuton();
    h.rear()->arkakepcesabirsol();
    h.g.frames(10, kDt);
    h.rear()->arkakaldirbutondur();
    h.rear()->arkakepcesabirsoldur();
    EXPECT_NEAR(h.g.find("/Hoe/LegL")->localPosition().y, -10 * kDt, 1e-5);
    EXPECT_NEAR(h.g.find("/Hoe/LegR")->localPosition().y, -10 * kDt, 1e-5);
    EXPECT_NEAR(h.g.find("/Hoe/Shift")->localPosition().x, 10 * kDt, 1e-5);
    EXPECT_FLOAT_EQ(h.rearPitch(), 1.0f);
    // The boom's keys: selector alone does nothing, the chord works the drone.
    h.hold({Key::C}, 3);
    EXPECT_NEAR(h.boom(), -18, 1e-3);
    h.hold({Key::I}, 3);
    EXPECT_NEAR(h.boom(), -18 + 3 * 10 * kDt, 1e-3);
    EXPECT_FLOAT_EQ(h.rearPitch(), 1.14f);
    h.release({Key::I});
    EXPECT_FLOAT_EQ(h.rearPitch(), 1.0f);
}

TEST(Backhoe, AKeyReleaseDropsThePitchUnlessALaterBlockMoves) {
    Hoe h;
    // Right leg keeps moving while the left leg's key goes up: the later block sets 1.14 again.
    h.hold({Key::F1, Key::Digit1, Key::Digit3}, 3);
    up(h.g, Key::Digit1);
    h.g.frames(1, kDt);
    EXPECT_FLOAT_EQ(h.rearPitch(), 1.14f);
    // The boom's key going up after the legs' blocks: 1.0 wins this frame.
    h.hold({Key::C, Key::K}, 1);
    up(h.g, Key::K);
    h.g.frames(1, kDt);
    EXPECT_FLOAT_EQ(h.rearPitch(), 1.0f);
}

TEST(Backhoe, FrontLoaderTurnsAboutXAndItsBucketButtonsArePairedCrosswise) {
    Hoe h;
    FrontArrow* f = h.front();
    // The scene's angles win over the modelled pose in the first frame; the lever is read.
    EXPECT_NEAR(h.g.find("/Loader/Arms")->localEulerAngles().x, 5, 1e-3);
    EXPECT_NEAR(f->DetRot.x, -10, 1e-3);
    // The button named for raising runs the lowering step of the arms: armRot.x grows.
    f->butononkovakaldir();
    h.g.frames(5, kDt);
    f->butononkovakaldirdur();
    h.g.frames(1, kDt);
    float a = 5 * 10 * kDt;
    EXPECT_NEAR(f->armRot.x, 5 + a, 1e-3);
    EXPECT_NEAR(f->plateRot.x, -5 - a, 1e-3);
    EXPECT_NEAR(f->DetRot.x, -10 - a, 1e-3);
    EXPECT_FLOAT_EQ(h.frontPitch(), 1.14f) << "a button's motion leaves the drone working";
    // The bucket's own steps leave the lever alone; only a direction key's release ends the drone.
    f->butononkovaindir();
    f->butononkovaindirdur();
    h.hold({Key::X, Key::T}, 5);
    EXPECT_NEAR(f->plateRot.x, -5 - a + 5 * 20 * kDt, 1e-3);
    EXPECT_NEAR(f->DetRot.x, -10 - a, 1e-3);
    h.release({Key::T});
    EXPECT_FLOAT_EQ(h.frontPitch(), 1.0f);
    // Arm keys: raise-first pair, refused at the limit, as the loader linkages do.
    h.hold({Key::Z, Key::R}, 200);
    EXPECT_LE(f->armRot.x, 20);
    EXPECT_GT(f->armRot.x, 20 - 10 * kDt);
    EXPECT_NEAR(f->armRot.y, 0, 1e-5);
}

TEST(Backhoe, ReversedLimitsAreTakenAsTheyStand) {
    // Limits 30..-30 are not swapped: below the first the angle is set to it, else to the second.
    Hoe h;
    FrontBucket* jaw = h.g.get<FrontBucket>("/Loader");
    h.hold({Key::V, Key::Y}, 1);
    EXPECT_FLOAT_EQ(jaw->myRotation.x, 30);
    EXPECT_FLOAT_EQ(jaw->minValue, 30) << "not put in order";
    h.hold({Key::V, Key::Y}, 1);
    EXPECT_FLOAT_EQ(jaw->myRotation.x, -30);
    // The rear arm's joints likewise.
    h.rear()->bomikiileriac();
    h.g.frames(1, kDt);
    EXPECT_FLOAT_EQ(h.rear()->myRotation_Arrow3.x, 40);
}

TEST(Backhoe, StrutEndsFaceEachOtherAfterTheFrame) {
    Hoe h;
    h.hold({Key::C, Key::I}, 20); // the boom carries one end of the F pair
    for (auto [a, b] : {std::pair{"/Hoe/P1", "/Hoe/Shift/Swing/Boom/P2"}, {"/Loader/T1", "/Loader/T2"}}) {
        SCOPED_TRACE(a);
        Node* na = h.g.find(a);
        Node* nb = h.g.find(b);
        Vec3 ab = (nb->position() - na->position()).normalized();
        EXPECT_NEAR(dot(na->forward(), ab), 1, 1e-4);
        EXPECT_NEAR(dot(nb->forward(), ab), -1, 1e-4);
    }
}

TEST(Backhoe, APieceGoneAtRunTimeIsSkipped) {
    // The boom, a strut end and the drone go away while the machine runs: the rest still moves.
    Hoe h;
    World::destroy(h.g.find("/Hoe/Shift/Swing/Boom"));
    World::destroy(h.g.get<AudioSource>("/Hoe"));
    h.g.frames(1, kDt);
    h.hold({Key::C, Key::I, Key::F1, Key::Digit1}, 5);
    h.release({Key::I});
    EXPECT_NEAR(h.boom(), -20 + 5 * 10 * kDt, 1e-3) << "the angle is still held";
    EXPECT_NEAR(h.g.find("/Hoe/LegL")->localPosition().y, -5 * kDt, 1e-5);
}

TEST(Backhoe, MissingPiecesAreNamedByTheLinter) {
    HeadlessGame g;
    std::vector<std::string> errors;
    g.engine().loadSceneJson(nlohmann::json::parse(R"({"objects": [
      {"name": "Hoe", "components": [{"type": "Ticks", "Piston1A": "/Hoe", "Piston2A": "/Hoe",
        "speed": 5, "KeyFOR": "U", "KeyAB": "Z", "soundR": "/Hoe"}]}
    ]})"), "t", &errors, "t.json");
    std::sort(errors.begin(), errors.end());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "t.json: /Hoe [Ticks].soundR: object \"/Hoe\" has no RearArron");
    EXPECT_EQ(errors[1], "t.json: /Hoe [Ticks].target_Ticks: missing required reference");
    // The loader finds its drone on its own object: without one, the linter says so.
    errors.clear();
    HeadlessGame g2;
    g2.engine().loadSceneJson(nlohmann::json::parse(R"({"objects": [
      {"name": "Loader", "components": [{"type": "FrontArrow"}]}]})"), "t", &errors, "t.json");
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "t.json: /Loader [FrontArrow].audioF: no sound source on this object for the "
                        "hydraulic drone"),
              errors.end());
}

TEST(Backhoe, DriveBrakesOnLeftShiftAndStartsItsEngineSound) {
    HeadlessGame g;
    g.load(R"({"objects": [{"name": "Car", "position": [0, 50, 0], "components": [
      {"type": "RigidBody", "mass": 1000, "useGravity": false},
      {"type": "AudioSource", "clip": "audio/engine_idle.wav", "loop": true},
      {"type": "CarControllerEX", "rg": "/Car", "WColForward": ["/Car/ColF"], "WColBack": ["/Car/ColB"],
       "wheelsF": ["/Car/VisF"], "wheelsB": ["/Car/VisB"], "audioSourceCar": "/Car", "minPitch": 1,
       "maxPitch": 2}],
      "children": [{"name": "ColF", "position": [0, 0, 1], "components": [{"type": "WheelCollider"}]},
                   {"name": "ColB", "position": [0, 0, -1], "components": [{"type": "WheelCollider"}]},
                   {"name": "VisF"}, {"name": "VisB"}]}]})");
    auto* colB = g.get<WheelCollider>("/Car/ColB");
    g.frames(1, 0.02f);
    EXPECT_TRUE(g.get<AudioSource>("/Car")->isPlaying());
    g.engine().input().setVirtualAxis("Vertical", 0.5f);
    down(g, Key::LeftShift);
    g.frames(1, 0.02f);
    EXPECT_FLOAT_EQ(colB->brakeTorque, 50);
    EXPECT_FLOAT_EQ(colB->motorTorque, 12.5f);
    up(g, Key::LeftShift);
    g.engine().input().setVirtualAxis("Vertical", 0);
    g.frames(1, 0.02f);
    EXPECT_FLOAT_EQ(colB->brakeTorque, 0) << "released this frame: unbraked for one step";
    EXPECT_FLOAT_EQ(colB->motorTorque, 0);
    g.frames(1, 0.02f);
    EXPECT_FLOAT_EQ(colB->brakeTorque, 980);
    EXPECT_GT(g.get<AudioSource>("/Car")->pitch, 1.0f) << "the throttle raised the pitch";
}

} // namespace
} // namespace ly::test
