// The pedal-and-wheel drive: the on-screen steering wheel, the pedals, and the drive step's
// steering, braking, reversing, speed cap, steering aid and traction control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"
#include "vehicles/NewCarController.h"
#include "vehicles/Probe.h"
#include "vehicles/SteeringWheel.h"

namespace ly::test {
namespace {

// Drives a small machine through its on-screen controls and through direct calls of the drive
// step, then reads back angles, torques and velocities. Input set on the engine takes effect when
// a frame runs: the frame turns the steering wheel, and the next Move takes its steering from that
// wheel's angle. Calling Move directly runs the drive step with no physics step in between, so a
// velocity or heading set just before is exactly what it sees. Cases that need no ground contact
// float in the air, where suspension and friction cannot disturb the numbers.
constexpr float kStep = 0.02f;
// Both the scene's wheel picture and the simulated pointer use this point, so they cannot drift
// apart. The picture is 200 across, which keeps the 80 pixel offsets used below on it.
const Vec2 kWheelCentre{1000, 200};

// A four-wheeled machine with the on-screen wheel and both pedals. `onGround`: it stands on a
// floor; otherwise it floats without gravity, every wheel in the air.
nlohmann::json machineScene(bool onGround, nlohmann::json drive = nlohmann::json::object()) {
    // The expected values below follow from these numbers: half of the 40 degree steer angle is
    // 20, and 800 torque with traction control 0.5 starts at 400. Changing one here means
    // reworking the assertions.
    nlohmann::json car = {{"type", "NewCarController"},
                          {"colWheels", 4},
                          {"FrontSteerWheels", true},
                          {"m_CarDriveType", "FourWheelDrive"},
                          {"m_WheelColliders", {"/Car/W0", "/Car/W1", "/Car/W2", "/Car/W3"}},
                          {"m_WheelMeshes", {"/Car/M0", "/Car/M1", "/Car/M2", "/Car/M3"}},
                          {"m_CentreOfMassOffset", {0, 0.2, 0}},
                          {"m_MaximumSteerAngle", 40},
                          {"m_SteerHelper", 0.5},
                          {"m_TractionControl", 0.5},
                          {"m_FullTorqueOverAllWheels", 800},
                          {"m_ReverseTorque", 150},
                          {"m_SlipLimit", 0.3},
                          {"m_BrakeTorque", 900}};
    // Keys given by a test replace the defaults above, so each case names just the settings it is
    // about.
    car.update(drive);
    nlohmann::json wheels = nlohmann::json::array();
    // Wheels 0 and 1 are the front pair (z = 0.8), 2 and 3 the rear. The tests count on this order
    // when they check i < 2 or pick wheels 2 and 3.
    const float xs[4] = {-0.6f, 0.6f, -0.6f, 0.6f}, zs[4] = {0.8f, 0.8f, -0.8f, -0.8f};
    for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i);
        wheels.push_back({{"name", "W" + n}, {"position", {xs[i], 0.4, zs[i]}},
                          {"components", {{{"type", "WheelCollider"}, {"radius", 0.3}, {"mass", 20},
                                           {"suspensionSpring.spring", 35000},
                                           {"suspensionSpring.damper", 3500}}}}});
        wheels.push_back({{"name", "M" + n}});
    }
    // The box spans heights 0.5 to 0.9, clear of the floor's top at 0, so the wheels can carry the
    // machine.
    wheels.push_back({{"name", "Body"}, {"position", {0, 0.7, 0}},
                      {"components", {{{"type", "BoxCollider"}, {"size", {1.2, 0.4, 2}}}}}});
    nlohmann::json objects = {
        {{"name", "Car"}, {"position", {0, onGround ? 0.0 : 50.0, 0}},
         {"components", {{{"type", "RigidBody"}, {"mass", 1200}, {"useGravity", onGround}},
                         car,
                         {{"type", "SteeringWheel"}, {"UI_Element", "/Hud/Wheel"}}}},
         {"children", wheels}},
        {{"name", "Hud"}, {"children", {
            {{"name", "Accel"}, {"components", {{{"type", "UiRect"}, {"position", {1200, 100}}, {"size", {80, 120}}},
                                                {{"type", "Image"}}, {{"type", "AccelBtn"}}}}},
            {{"name", "Brake"}, {"components", {{{"type", "UiRect"}, {"position", {1100, 100}}, {"size", {80, 120}}},
                                                {{"type", "Image"}}, {{"type", "Brake_btn"}}}}},
            {{"name", "Wheel"}, {"components", {{{"type", "UiRect"}, {"position", {kWheelCentre.x, kWheelCentre.y}},
                                                 {"size", {200, 200}}},
                                                {{"type", "Image"}, {"shape", "Ellipse"}}}}}}}}};
    if (onGround)
        objects.push_back({{"name", "Floor"}, {"position", {0, -0.5, 0}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}});
    // The physics step equals the usual frame time, so one frame of kStep stands for one physics
    // step.
    return {{"settings", {{"physics", {{"fixedStep", kStep}}}}}, {"objects", objects}};
}

struct Machine {
    // One frame runs after loading, so every test starts from a scene that has already been
    // updated once.
    explicit Machine(bool onGround, nlohmann::json drive = nlohmann::json::object()) {
        g.load(machineScene(onGround, std::move(drive)));
        g.frames(1, kStep);
    }
    NewCarController* car() { return g.get<NewCarController>("/Car"); }
    SteeringWheel* wheel() { return g.get<SteeringWheel>("/Car"); }
    WheelCollider* w(int i) { return g.get<WheelCollider>("/Car/W" + std::to_string(i)); }
    RigidBody* body() { return g.get<RigidBody>("/Car"); }
    InputState& in() { return g.engine().input(); }
    void frame() { g.frames(1, kStep); }
    // The pointer on the wheel, at an offset from its centre.
    void pointer(const char* what, Vec2 offset) {
        // Offsets are relative to the wheel's centre with y pointing up. The frame after the event
        // lets the steering wheel handle it before the caller reads the angle.
        Vec2 p = kWheelCentre + offset;
        if (std::string(what) == "down") in().pointerDown(0, p);
        else if (std::string(what) == "move") in().pointerMove(0, p);
        else in().pointerUp(0, p);
        frame();
    }
    HeadlessGame g;
};

TEST(SteeringWheel, DragTurnsWithinLockAndNotNearTheCentre) {
    Machine m(false);
    m.pointer("down", {0, 80}); // straight up: reference angle 0
    EXPECT_TRUE(fieldOf<bool>(m.wheel(), "wheelBeingHeld"));
    m.pointer("move", {80, 0}); // a quarter turn clockwise on the right
    EXPECT_NEAR(m.wheel()->GetAngle(), 90, 1e-3);
    // Within 20 px of the centre nothing turns, but the reference is taken from there.
    m.pointer("move", {-10, -10}); // 135 degrees from up
    EXPECT_NEAR(m.wheel()->GetAngle(), 90, 1e-3);
    EXPECT_NEAR(fieldOf<float>(m.wheel(), "wheelPrevAngle"), 135, 1e-3);
    m.pointer("move", {-70, -70}); // same direction, farther out: no jump
    EXPECT_NEAR(m.wheel()->GetAngle(), 90, 1e-3);
    // Clockwise on the left side (from down-left up to up) turns clockwise too, then past lock.
    m.pointer("move", {-80, 0});
    EXPECT_NEAR(m.wheel()->GetAngle(), 135, 1e-3);
    m.pointer("move", {0, 80}); // another 135 degrees: held at the lock
    // Going from left to straight up is a quarter turn clockwise; 135 + 90 would be 225, and the
    // lock holds it at 200.
    EXPECT_FLOAT_EQ(m.wheel()->GetAngle(), 200);
    m.pointer("move", {80, 0});
    // The clamped value is the angle as a share of the lock: 200 / 200 = 1.
    EXPECT_FLOAT_EQ(m.wheel()->GetClampedValue(), 1);
    m.pointer("up", {80, 0});
    EXPECT_FALSE(fieldOf<bool>(m.wheel(), "wheelBeingHeld"));
}

TEST(SteeringWheel, FullLeftLockAndSpringBack) {
    Machine m(false);
    m.pointer("down", {0, 80});
    // Three anticlockwise quarter turns are sent one by one, since each move counts by its
    // difference from the previous direction: -90, -180, then -270, which the lock cuts to -200.
    m.pointer("move", {-80, 0});
    m.pointer("move", {0, -80});
    m.pointer("move", {80, 0}); // 270 anticlockwise: held at the lock
    EXPECT_FLOAT_EQ(m.wheel()->GetClampedValue(), -1);
    m.pointer("up", {80, 0});
    // The spring turns 200 degrees a second, so one 0.02 s frame takes off 4 degrees: -200 becomes
    // -196.
    EXPECT_NEAR(m.wheel()->GetAngle(), -200 + 200 * kStep, 1e-3) << "springs back from the release frame";
}

TEST(SteeringWheel, ReleasedAtNinetyDegreesIsCentredAfterPoint45Seconds) {
    Machine m(false);
    m.pointer("down", {0, 80});
    m.pointer("move", {80, 0});
    // Sent straight to the input rather than through pointer(), which would run a 0.02 s frame of
    // its own and upset the count of 0.05 s frames.
    m.in().pointerUp(0, kWheelCentre + Vec2{80, 0});
    const float dt = 0.05f;
    m.g.frames(1, dt);
    // At 200 degrees a second a 0.05 s frame returns 10 degrees, so 90 needs nine frames.
    EXPECT_NEAR(m.wheel()->GetAngle(), 80, 1e-3);
    m.g.frames(7, dt); // 0.40 s
    EXPECT_NEAR(m.wheel()->GetAngle(), 10, 1e-3);
    m.g.frames(1, dt); // 0.45 s
    // Compared exactly: the wheel has to come to rest on zero, with no remainder and no swing past
    // the centre.
    EXPECT_EQ(m.wheel()->GetAngle(), 0);
    // The picture shows the angle, turned clockwise for positive values.
    EXPECT_NEAR(m.g.find("/Hud/Wheel")->localEulerAngles().z, 0, 1e-3);
}

TEST(SteeringWheel, KeyboardTurnsTheFreeWheelAndLetsItSpringBack) {
    Machine m(false);
    m.in().setVirtualAxis("Horizontal", 0.5f);
    m.frame();
    // With no finger on the wheel the axis sets the angle as a share of the lock: 0.5 x 200 = 100.
    // The picture's z angle is then -100, read back as 260.
    EXPECT_FLOAT_EQ(m.wheel()->GetAngle(), 100);
    EXPECT_NEAR(m.g.find("/Hud/Wheel")->localEulerAngles().z, 260, 1e-2) << "picture turned clockwise";
    m.in().setVirtualAxis("Horizontal", 0);
    m.frame();
    EXPECT_NEAR(m.wheel()->GetAngle(), 100 - 200 * kStep, 1e-3);
    // A finger on the wheel wins over the axis.
    m.in().setVirtualAxis("Horizontal", -1);
    // No frame runs between setting the axis to -1 and pressing, so the axis never gets a frame
    // alone. The wheel still stands near 96; had the axis won, the angle would be negative.
    m.pointer("down", {0, 80});
    m.pointer("move", {0, 80});
    EXPECT_GT(m.wheel()->GetAngle(), 0);
}

TEST(NewCarController, SteerAngleComesFromTheWheelOnTheChosenPair) {
    for (bool front : {true, false}) {
        SCOPED_TRACE(front ? "front pair" : "rear pair");
        Machine m(false, {{"FrontSteerWheels", front}});
        // The arguments of Move are steering, accelerator, foot brake and handbrake, in that
        // order. The foot brake is given as a negative number.
        m.car()->Move(1, 0, 0, 0);
        EXPECT_EQ(m.car()->SteerAngle(), 0) << "the argument has no effect with the wheel centred";
        m.in().setVirtualAxis("Horizontal", 0.5f);
        m.frame();
        // The argument asks for full left while the wheel stands at half right; the result is 0.5
        // x 40 = 20 degrees, so the wheel alone decides.
        m.car()->Move(-1, 0, 0, 0);
        EXPECT_FLOAT_EQ(m.car()->SteerAngle(), 20);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(m.w(i)->steerAngle, (i < 2) == front ? 20.0f : 0.0f) << "wheel " << i;
    }
}

TEST(NewCarController, HandbrakeStaysFiniteOnTheWheels) {
    Machine m(false);
    m.car()->Move(0, 0, 0, 1);
    // The scene sets no handbrake torque, so this is the controller's own default, the largest
    // float. Arithmetic that makes it larger would give infinity, hence the finite checks on the
    // rear wheels.
    EXPECT_EQ(fieldOf<float>(m.car(), "m_MaxHandbrakeTorque"), std::numeric_limits<float>::max());
    for (int i : {2, 3}) {
        EXPECT_TRUE(std::isfinite(m.w(i)->brakeTorque));
        EXPECT_GT(m.w(i)->brakeTorque, 1e6f);
    }
    // A physics step with this torque on the wheels shows whether an infinity or NaN spreads into
    // wheel speed or body velocity.
    m.frame();
    EXPECT_TRUE(std::isfinite(m.w(2)->rpm()));
    EXPECT_TRUE(std::isfinite(m.body()->velocity().length()));
}

TEST(NewCarController, BrakePedalReversesAtRestAndBrakesWhenRollingForward) {
    struct Case { const char* name; Vec3 velocity; float motor, brake; };
    // The rows sit on either side of a forward speed near 5 mph; 2.23693629 converts metres per
    // second to mph. The last row shows that direction counts too: 6 mph backward still reverses.
    const Case cases[] = {
        {"at rest: reverses", {0, 0, 0}, -150, 0},
        {"4 mph forward: still reverses", {0, 0, 4 / 2.23693629f}, -150, 0},
        {"6 mph forward: brakes", {0, 0, 6 / 2.23693629f}, 0, 900},
        {"6 mph backward: reverses", {0, 0, -6 / 2.23693629f}, -150, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m(false);
        m.body()->setVelocity(c.velocity);
        m.car()->Move(0, 0, -1, 0);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(m.w(i)->brakeTorque, c.brake) << "wheel " << i;
            // Motor torque is compared just in the reversing rows; the braking row's motor value
            // is not checked.
            if (c.brake == 0) {
                EXPECT_FLOAT_EQ(m.w(i)->motorTorque, c.motor) << "wheel " << i;
            }
        }
    }
}

TEST(NewCarController, ReleasedBrakePedalLeavesNoReverseTorqueOnUndrivenWheels) {
    Machine m(false, {{"m_CarDriveType", "FrontWheelDrive"}});
    m.car()->Move(0, 0, -1, 0);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(m.w(i)->motorTorque, -150) << "reversing drives every wheel";
    // Reversing put -150 on the rear wheels too, though front-wheel drive gives them no forward
    // torque. This call has to clear all four, or the rear pair would keep pulling backward.
    m.car()->Move(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(m.w(i)->motorTorque, 0) << "wheel " << i;
    // Read before the next Move, because traction control can change the allowed torque within
    // that call while the wheels get the value from before.
    float allowed = m.car()->CurrentTorque();
    m.car()->Move(0, 1, 0, 0);
    EXPECT_FLOAT_EQ(m.w(0)->motorTorque, allowed / 2) << "the front pair shares the allowed torque";
    EXPECT_FLOAT_EQ(m.w(2)->motorTorque, 0);
}

TEST(NewCarController, BothPedalsDriveInScreenOrderTheLaterDecides) {
    Machine m(true);
    m.in().pointerDown(0, {1200, 100}); // accelerator
    m.in().pointerDown(1, {1100, 100}); // brake, later in the scene: its Move comes second
    m.frame();
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(m.w(i)->motorTorque, -150) << "wheel " << i;
    EXPECT_FLOAT_EQ(m.car()->AccelInput, 0) << "the brake's Move came last";
    // Pointer 0 still holds the accelerator, so with the brake lifted the forward torque returns.
    m.in().pointerUp(1, {1100, 100});
    m.frame();
    EXPECT_FLOAT_EQ(m.car()->AccelInput, 1);
    EXPECT_GT(m.w(0)->motorTorque, 0);
}

TEST(NewCarController, SpeedCapInItsUnitWhileBrakingUsesMph) {
    struct Case { SpeedType unit; const char* name; float top, limitMps; };
    const Case cases[] = {{SpeedType::MPH, "MPH", 10, 10 / 2.23693629f},
                          {SpeedType::KPH, "KPH", 10, 10 / 3.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m(false, {{"m_SpeedType", c.name}, {"m_Topspeed", c.top}});
        // 30 m/s is about 67 mph or 108 km/h, far over either cap of 10. Move cuts the velocity
        // within the call, to about 4.47 or 2.78 m/s.
        m.body()->setVelocity({0, 0, 30});
        m.car()->Move(0, 1, 0, 0);
        EXPECT_NEAR(m.body()->velocity().length(), c.limitMps, 1e-3);
        // 10 km/h is 6.2 mph: the pedal still brakes rather than reverses.
        m.car()->Move(0, 0, -1, 0);
        EXPECT_FLOAT_EQ(m.w(0)->brakeTorque, 900);
    }
}

TEST(NewCarController, SteeringAidOnlyWithAllWheelsDown) {
    // In the air: the aid is skipped and the remembered yaw stays.
    Machine air(false);
    // The heading changes by 5 degrees without a frame, so a remembered yaw of 0 after Move shows
    // that the aid did not run.
    air.g.find("/Car")->setEulerAngles({0, 5, 0});
    air.body()->setVelocity({0, 0, 5});
    air.car()->Move(0, 0, 0, 0);
    EXPECT_EQ(fieldOf<float>(air.car(), "m_OldRotation"), 0);
    EXPECT_NEAR(air.body()->velocity().x, 0, 1e-4);
    // On the ground: the velocity turns by the yaw change times the aid's share.
    Machine ground(true, {{"m_SteerHelper", 0.5}});
    // 0.6 seconds let the machine settle until all four wheels touch the floor, which the aid
    // requires.
    ground.g.frames(30, kStep);
    const float yaw = 20;
    ground.g.find("/Car")->setEulerAngles({0, yaw, 0});
    // This first Move is there to store the yaw of 20, so that the next one sees a change of
    // exactly 4 degrees. The assertion after it stops the test if the aid did not run.
    ground.car()->Move(0, 0, 0, 0);
    ASSERT_NEAR(fieldOf<float>(ground.car(), "m_OldRotation"), yaw, 1e-3);
    // Set after the first Move, whose larger yaw change could otherwise have turned this velocity
    // as well.
    ground.body()->setVelocity({0, 0, 4});
    ground.g.find("/Car")->setEulerAngles({0, yaw + 4, 0});
    ground.car()->Move(0, 0, 0, 0);
    EXPECT_NEAR(fieldOf<float>(ground.car(), "m_OldRotation"), yaw + 4, 1e-3);
    Vec3 v = ground.body()->velocity();
    // atan2(x, z) gives the heading measured from +Z; 4 degrees x 0.5 = 2.
    EXPECT_NEAR(std::atan2(v.x, v.z) * kRad2Deg, 2, 0.05) << "turned by half of the 4 degrees";
}

TEST(NewCarController, TractionControlCutsAndRestoresTorque) {
    // In the air every wheel reports slip 0: with a slip limit of 0 that counts as slipping.
    Machine cut(false, {{"m_SlipLimit", 0}});
    // Traction control 0.5 holds back that share of the full torque: 800 x (1 - 0.5) = 400.
    EXPECT_FLOAT_EQ(cut.car()->CurrentTorque(), 400) << "half withheld at start";
    cut.car()->Move(0, 1, 0, 0);
    // Each of the four slipping wheels takes off 10 x 0.5 = 5, so one Move lowers 400 to 380.
    EXPECT_FLOAT_EQ(cut.car()->CurrentTorque(), 400 - 4 * 10 * 0.5f);
    Machine restore(false, {{"m_SlipLimit", 0.3}});
    // Slip 0 is under the limit of 0.3, so each Move gives torque back until it is held at 800.
    // The many repeats also ensure that the last Move already hands out the full amount, 200 a
    // wheel.
    for (int i = 0; i < 100; ++i) restore.car()->Move(0, 1, 0, 0);
    EXPECT_FLOAT_EQ(restore.car()->CurrentTorque(), 800) << "restored up to the full torque";
    EXPECT_FLOAT_EQ(restore.w(3)->motorTorque, 800.0f / 4 * 1) << "the last step's torque, shared by four";
}

} // namespace
} // namespace ly::test
