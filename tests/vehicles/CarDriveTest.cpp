// The carrier drive rule, the truck's suspension lift, the crane carrier's parking gate and the
// speedometer needle.
#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/Probe.h"
#include "vehicles/UISpeedTractor.h"

namespace ly::test {
namespace {

constexpr float kStep = 0.02f; // one physics step per frame

// A carrier held in the air (no gravity) with one steered and one driven wheel.
nlohmann::json carrierScene(const std::string& type, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json drive = {{"type", type},
                            {"keyControllerScript", "/Keys"},
                            {"rg", "/Car"},
                            {"WColForward", {"/Car/ColF"}},
                            {"WColBack", {"/Car/ColB"}},
                            {"wheelsF", {"/Car/VisF"}},
                            {"wheelsB", {"/Car/VisB"}},
                            {"COM", "/Car/COM"},
                            {"audioSourceCar", "/Car"},
                            {"SoundSus", "/Car/Sus"},
                            {"minPitch", 1},
                            {"maxPitch", 2}};
    // A key in extra replaces the default of the same name, so {"minPitch", 0.75} overrides the 1
    // above.
    drive.update(extra);
    // In this notation a list made up of pairs that start with a string becomes an object, and
    // other lists become arrays. The extra brace level around a lone component is what makes it an
    // array of one object, so dropping it changes the scene's shape.
    return {{"objects",
             {{{"name", "Keys"}, {"components", {{{"type", "KeyController"}}}}},
              {{"name", "Car"},
               {"position", {0, 50, 0}},
               {"components",
                {{{"type", "RigidBody"}, {"mass", 1000}, {"useGravity", false}},
                 {{"type", "AudioSource"}},
                 drive}},
               {"children",
                {{{"name", "ColF"}, {"position", {0, 0, 1}}, {"components", {{{"type", "WheelCollider"}}}}},
                 {{"name", "ColB"}, {"position", {0, 0, -1}}, {"components", {{{"type", "WheelCollider"}}}}},
                 {{"name", "VisF"}, {"position", {0, 0, 1}}},
                 {{"name", "VisB"}, {"position", {0, 0, -1}}},
                 {{"name", "COM"}, {"position", {0, -0.3, 0.2}}},
                 {{"name", "Sus"}, {"components", {{{"type", "AudioSource"}}}}}}}}}}};
}

// Where a step sets the motor without the hand brake, the expected torque is 25 times the
// throttle: -1 gives -25 and 0.0001 gives 0.0025.
struct DriveCase {
    const char* name;
    float throttle;
    float steer;
    // Held means the key is down before and during the measured step. ReleasedNow means it was
    // down for the step before and goes up just ahead of the measured one.
    enum Hand { None, Held, ReleasedNow } hand;
    float brake, motor; // rear wheel after the case's step (motor was 12.5 before it)
    float nextBrake;    // rear brake one step later with the same throttle and the key up
};

TEST(CarDrive, DriveRuleTable) {
    const DriveCase cases[] = {
        {"coasting brakes and keeps the motor", 0, 0, DriveCase::None, 980, 12.5f, 980},
        {"tiny throttle releases the brake", 1e-4f, 0, DriveCase::None, 0, 0.0025f, 0},
        {"reverse drives backwards unbraked", -1, 0, DriveCase::None, 0, -25, 0},
        {"hand brake while coasting lowers the brake", 0, 0, DriveCase::Held, 50, 12.5f, 0},
        {"hand brake under throttle adds to the motor", 0.5f, 0, DriveCase::Held, 50, 12.5f, 0},
        {"hand brake released at zero throttle frees one step", 0, 0.5f, DriveCase::ReleasedNow, 0, 0, 980},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game for each row, so no torque or key state carries over from the row before.
        HeadlessGame g;
        g.load(carrierScene("CarControllerTruck"));
        auto* colB = g.get<WheelCollider>("/Car/ColB");
        auto* colF = g.get<WheelCollider>("/Car/ColF");
        auto& in = g.engine().input();
        g.frames(1, kStep); // start-up: the drive steps from the next frame on
        // Half throttle for one step puts torque on the rear wheel first. In the coasting row this
        // is the 12.5 that must survive, which a wheel starting from 0 could not show.
        in.setVirtualAxis("Vertical", 0.5f);
        if (c.hand != DriveCase::None) down(g, Key::Space);
        g.frames(1, kStep);
        if (c.hand == DriveCase::ReleasedNow) up(g, Key::Space);
        in.setVirtualAxis("Vertical", c.throttle);
        in.setVirtualAxis("Horizontal", c.steer);
        g.frames(1, kStep);
        EXPECT_FLOAT_EQ(colB->brakeTorque, c.brake);
        EXPECT_FLOAT_EQ(colB->motorTorque, c.motor);
        // Full lock is 30 degrees, so the row with steer 0.5 expects 15 on the front wheel while
        // the rear one stays straight.
        EXPECT_FLOAT_EQ(colF->steerAngle, 30 * c.steer);
        EXPECT_FLOAT_EQ(colB->steerAngle, 0);
        EXPECT_FLOAT_EQ(colF->brakeTorque + colF->motorTorque, 0) << "front wheels are never driven";
        EXPECT_FLOAT_EQ(fieldOf<float>(g.get<CarControllerTruck>("/Car"), "starSCar"), c.throttle);
        if (c.hand == DriveCase::Held) up(g, Key::Space);
        g.frames(1, kStep);
        if (c.hand != DriveCase::Held) {
            // In the released row the free step is over by now, so the brake goes from 0 back to
            // the coasting value of 980.
            EXPECT_FLOAT_EQ(colB->brakeTorque, c.nextBrake);
        }
    }
}

TEST(CarDrive, CraneCarrierParkedSkipsTheStepButNotThePitch) {
    HeadlessGame g;
    g.load(carrierScene("CarControllerCrane", {{"minPitch", 0.75}}));
    auto* drive = g.get<CarControllerCrane>("/Car");
    auto* colB = g.get<WheelCollider>("/Car/ColB");
    auto* engine = g.get<AudioSource>("/Car");
    g.frames(1, kStep);
    g.engine().input().setVirtualAxis("Vertical", 1);
    g.frames(1, kStep);
    EXPECT_FLOAT_EQ(colB->motorTorque, 25);
    // Setting this field to false is what stops the drive steps here, whatever its name suggests.
    drive->blockCarController = false;
    // In the truck's table zero throttle puts the brake at 980 within one step. A brake still at 0
    // and a motor still at 25 after ten frames therefore show that the step was skipped.
    g.engine().input().setVirtualAxis("Vertical", 0);
    g.frames(10, kStep);
    EXPECT_FLOAT_EQ(colB->motorTorque, 25) << "the colliders keep their last values";
    EXPECT_FLOAT_EQ(colB->brakeTorque, 0);
    EXPECT_FLOAT_EQ(fieldOf<float>(drive, "starSCar"), 1) << "no step ran";
    // The last throttle was non-zero, so the pitch rises toward maxPitch every frame regardless.
    EXPECT_GT(engine->pitch, 1.0f);
    // Crane work raises the pitch through the carrier; the carrier's frame pulls it back.
    drive->setEnginePitch(1.89f);
    EXPECT_FLOAT_EQ(drive->enginePitch(), 1.89f);
}

TEST(CarDrive, StartUpSetsPitchCentreOfMassAndWheelRecords) {
    HeadlessGame g;
    g.load(carrierScene("CarControllerTruck", {{"startPitch", 0.6}}));
    g.frames(2, kStep);
    auto* drive = g.get<CarControllerTruck>("/Car");
    // Each of the two frames eases the pitch by 0.02 * 1.5 = 0.03 of the remaining way from
    // startPitch to minPitch: 0.6, then 0.612, then 0.62364.
    float idle = lerp(lerp(0.6f, 1.0f, kStep * 1.5f), 1.0f, kStep * 1.5f);
    EXPECT_FLOAT_EQ(g.get<AudioSource>("/Car")->pitch, idle);
    Vec3 com = g.get<RigidBody>("/Car")->currentCenterOfMass();
    // The expected centre is the local position of the COM child, (0, -0.3, 0.2).
    EXPECT_NEAR(com.y, -0.3f, 1e-5);
    EXPECT_NEAR(com.z, 0.2f, 1e-5);
    // The front wheel's record comes before the rear one's, so index 0 is checked against VisF and
    // index 1 against ColB.
    ASSERT_EQ(drive->wheelRecords().size(), 2u);
    EXPECT_EQ(drive->wheelRecords()[0].wheelTransform.get(), g.find("/Car/VisF"));
    EXPECT_EQ(drive->wheelRecords()[1].col.get(), g.get<WheelCollider>("/Car/ColB"));
    // In the air a visual wheel hangs wheelOffset below its rest height.
    EXPECT_NEAR(g.find("/Car/VisB")->localPosition().y, -0.1f, 1e-5);
}

// ---- suspension lift ----

struct LiftCase {
    const char* name;
    std::vector<std::pair<bool, bool>> keys; // (raise held, lower held) per frame
    // Raising moves the centre to negative heights and lowering to positive ones, since the wheels
    // go down relative to the body as the truck goes up.
    float centre;                            // front and rear collider centre height after
    // minB ends false in the rows that finish below -0.12, and maxB in the row that finishes above
    // 0.12. dirRaise ends true just where the raise key alone was used.
    bool minB, maxB, dirRaise;
};

// A lower press still takes its first step the raise way. In the second row three raise frames
// reach -0.15, the first lower frame goes on to -0.20 and the next returns to -0.15. With both
// keys down the first frame therefore steps twice, to -0.10, and after that the two keys cancel
// out.
TEST(CarDrive, SuspensionLiftTable) {
    // Bounds ±0.12 with steps of 0.05: the third step passes the bound by 0.03.
    const LiftCase cases[] = {
        {"raise stops one step past the bound", {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}, -0.15f, false, true, true},
        {"lower after raise first steps the raise way", {{1, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 1}}, -0.15f, false, true, false},
        {"both keys hold the height after the first frame", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, -0.10f, true, true, false},
        {"lower from rest first steps the raise way, then stops past the bound", {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}, 0.15f, true, false, false},
    };
    // With speedWheelCol 1 a frame of 0.05 s moves the centres by 0.05. The last row runs -0.05,
    // 0, 0.05, 0.10, 0.15 and then stays, because 0.15 is past the bound.
    const float dt = 0.05f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame g;
        g.load(carrierScene("CarControllerTruck",
                            {{"minWheelCol", -0.12}, {"maxWheelCol", 0.12}, {"speedWheelCol", 1}}));
        bool wasUp = false, wasDown = false;
        for (auto [u, d] : c.keys) {
            // Sends a key event just when the state differs from the previous frame, so a key
            // listed in several frames in a row is one long press.
            if (u != wasUp) u ? down(g, Key::Y) : up(g, Key::Y);
            if (d != wasDown) d ? down(g, Key::G) : up(g, Key::G);
            wasUp = u;
            wasDown = d;
            g.frames(1, dt);
        }
        auto* truck = g.get<CarControllerTruck>("/Car");
        EXPECT_NEAR(g.get<WheelCollider>("/Car/ColF")->center.y, c.centre, 1e-5);
        EXPECT_NEAR(g.get<WheelCollider>("/Car/ColB")->center.y, c.centre, 1e-5);
        EXPECT_EQ(fieldOf<bool>(truck, "min_Bool"), c.minB);
        EXPECT_EQ(fieldOf<bool>(truck, "max_Bool"), c.maxB);
        EXPECT_EQ(fieldOf<bool>(truck, "liftTruck_Bool"), c.dirRaise);
    }
}

TEST(CarDrive, LiftSoundsFollowTheKeys) {
    HeadlessGame g;
    g.load(carrierScene("CarControllerTruck", {{"suspension", "audio/suspension_motor.wav"},
                                               {"suspensionStop", "audio/suspension_stop.wav"},
                                               {"storUpTruck", false}}));
    auto* sus = g.get<AudioSource>("/Car/Sus");
    down(g, Key::Y);
    // Both keys go down before the frame runs, so the two presses are handled in the same frame.
    down(g, Key::G);
    g.frames(1, kStep);
    EXPECT_TRUE(sus->isPlaying()) << "the sounds play even while the lift is not allowed";
    EXPECT_FALSE(sus->loop) << "the lowering sound's setting wins when both go down together";
    // With storUpTruck false the wheel centres stay at rest although both keys are down.
    EXPECT_FLOAT_EQ(g.get<WheelCollider>("/Car/ColF")->center.y, 0);
    up(g, Key::Y);
    up(g, Key::G);
    g.frames(1, kStep);
    EXPECT_FALSE(sus->isPlaying());
    EXPECT_EQ(sus->oneShotCount(), 1) << "the lower key's stop ends the raise key's stop sound and plays its own";
}

// ---- speedometer ----

TEST(CarDrive, NeedleAngles) {
    HeadlessGame g;
    g.load(std::string(R"({"objects": [{"name": "Needle", "components": [{"type": "UISpeedTractor"}]}]})"));
    // ShowSpeed is static and may be called before a needle has started; the call must then leave
    // the scene unchanged.
    UISpeedTractor::ShowSpeed(0, 0, 29);
    EXPECT_FLOAT_EQ(g.find("/Needle")->eulerAngles().z, 0) << "no needle before it starts";
    g.frames(1);
    // The needle sweeps 201 degrees from 117.7 over the range 0 to 29. Half of it, 14.5, gives
    // 117.7 - 100.5 = 17.2, the end gives -83.3, and 40 is clamped to the end.
    const std::pair<float, float> cases[] = {{0, 117.7f}, {14.5f, 17.2f}, {29, -83.3f}, {40, -83.3f}};
    for (auto [speed, angle] : cases) {
        UISpeedTractor::ShowSpeed(speed, 0, 29);
        // Compares through deltaAngle because an angle of -83.3 may be read back as 276.7.
        EXPECT_NEAR(deltaAngle(g.find("/Needle")->eulerAngles().z, angle), 0, 1e-3) << speed;
    }
    // With both bounds at 3 the range has no width to divide by, so the rest angle is expected.
    EXPECT_FLOAT_EQ(UISpeedTractor::needleAngle(5, 3, 3), 117.7f) << "an empty range reads as rest";
}

} // namespace
} // namespace ly::test
