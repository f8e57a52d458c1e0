// How the carriers feel on the road: the governor holds the top speed in both directions, a
// stopped engine gives no torque, the road and the air slow a coasting vehicle, and a vehicle
// that leaves the yard or lies on its side is brought back.
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"
#include "platform/ui/Text.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/Probe.h"
#include "vehicles/RoadLoad.h"
#include "vehicles/VehicleRecovery.h"

namespace ly::test {
namespace {

// 50 frames are one second of game time; the frame counts below are chosen on that basis.
constexpr float kStep = 0.02f;

// Builds one wheel of the car as scene JSON. x sets the side and z the axle, with positive z at
// the front. The dotted keys reach into the suspension spring's own fields.
nlohmann::json wheel(const char* name, float x, float z) {
    return {{"name", name},
            {"position", {x, 0.6, z}},
            {"components", {{{"type", "WheelCollider"}, {"radius", 0.5}, {"mass", 50}, {"suspensionDistance", 0.3},
                             {"suspensionSpring.spring", 160000}, {"suspensionSpring.damper", 14000}}}}};
}

// A 2 t car on a 400 m flat ground, 60 m behind its middle, rear-wheel drive, engine running.
nlohmann::json roadScene(nlohmann::json drive, nlohmann::json road = nlohmann::json::object()) {
    nlohmann::json d = {{"type", "CarControllerTruck"},
                        {"keyControllerScript", "/Keys"},
                        {"rg", "/Car"},
                        {"WColForward", {"/Car/FL", "/Car/FR"}},
                        {"WColBack", {"/Car/RL", "/Car/RR"}},
                        {"maxAccel", 900},
                        {"braking_on_the_go", 600}};
    // Keys in drive replace the defaults above, so a case can pass braking_on_the_go as 0 and keep
    // the rest. An empty object changes nothing.
    d.update(drive);
    nlohmann::json r = {{"type", "RoadLoad"}};
    r.update(road);
    // The ground's top is at y 0: its centre is at -0.5 and it is 1 thick. The wheel mounts start
    // at 0.1 + 0.6 = 0.7, so a wheel of radius 0.5 touches down after 0.2 of its 0.3 travel.
    return {{"objects",
             {{{"name", "Keys"}, {"components", {{{"type", "KeyController"}}}}},
              {{"name", "Ground"},
               {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}, {"center", {0, -0.5, 0}}}}}},
              {{"name", "Car"},
               {"position", {0, 0.1, -60}},
               {"components",
                {{{"type", "RigidBody"}, {"mass", 2000}, {"automaticCenterOfMass", false}, {"centerOfMass", {0, 0.5, 0}}}, d, r}},
               {"children",
                {wheel("FL", -0.9, 1.5), wheel("FR", 0.9, 1.5), wheel("RL", -0.9, -1.5), wheel("RR", 0.9, -1.5),
                 {{"name", "Box"}, {"components", {{{"type", "BoxCollider"}, {"size", {1.8, 0.6, 4}}, {"center", {0, 1.1, 0}}}}}}}}}}}};
}

// Signed speed along the car's own nose: negative in reverse, and blind to sliding sideways.
float forwardSpeed(HeadlessGame& g) { return dot(g.get<RigidBody>("/Car")->velocity(), g.find("/Car")->forward()); }

// Runs full throttle long enough to settle at the limit, then checks a window around it: 11 to
// 12.3 forward and 3 to 4.3 in reverse.
TEST(RoadFeel, GovernorHoldsTheTopSpeedForwardAndBackward) {
    struct Case {
        float throttle, limit;
    } cases[] = {{1, 12}, {-1, 4}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.throttle);
        HeadlessGame g;
        g.load(roadScene({{"topSpeed", 12}, {"reverseTopSpeed", 4}}));
        g.frames(1, kStep);
        g.engine().input().setVirtualAxis("Vertical", c.throttle);
        g.frames(600, kStep); // 12 s of full throttle
        // Multiplying by the throttle's sign makes the reverse speed positive, so both cases share
        // the same bounds.
        float v = forwardSpeed(g) * c.throttle;
        EXPECT_GT(v, c.limit - 1.0f);
        EXPECT_LT(v, c.limit + 0.3f);
    }
}

// Without the governor, the torque on a driven wheel is maxAccel times the input: 900 × 0.5 = 450.
// One second at that torque leaves the car far below 30.
TEST(RoadFeel, BelowTheGovernedSpeedTheTorqueIsThePlainRule) {
    HeadlessGame g;
    g.load(roadScene({{"topSpeed", 30}}));
    g.frames(1, kStep);
    g.engine().input().setVirtualAxis("Vertical", 0.5f);
    g.frames(50, kStep);
    EXPECT_FLOAT_EQ(g.get<WheelCollider>("/Car/RL")->motorTorque, 450);
    // Reversing input against forward motion is the brake: never governed.
    g.engine().input().setVirtualAxis("Vertical", -1);
    // A single frame, so the car is still rolling forward when the full reverse input gives 900 ×
    // -1 = -900.
    g.frames(1, kStep);
    EXPECT_FLOAT_EQ(g.get<WheelCollider>("/Car/RL")->motorTorque, -900);
}

TEST(RoadFeel, StoppingTheEngineAtSpeedCutsTheTorqueAndTheCarRollsToAStop) {
    HeadlessGame g;
    g.load(roadScene(nlohmann::json::object(), {{"dragArea", 0.8}, {"rollingResistance", 0.015}}));
    g.frames(1, kStep);
    g.engine().input().setVirtualAxis("Vertical", 1);
    g.frames(400, kStep);
    // The test must stop here if the car is slow, since a stop from low speed would show nothing
    // about coasting.
    ASSERT_GT(forwardSpeed(g), 8.0f);
    g.get<CarControllerTruck>("/Car")->setEnabled(false); // the power controller stops the engine
    g.frames(1, kStep);
    for (const char* w : {"/Car/RL", "/Car/RR"}) {
        EXPECT_FLOAT_EQ(g.get<WheelCollider>(w)->motorTorque, 0) << w;
        // 600 is the scene's braking_on_the_go value, applied although the controller is disabled.
        EXPECT_FLOAT_EQ(g.get<WheelCollider>(w)->brakeTorque, 600) << "the coasting brake parks it";
    }
    // The axis stays at full throttle on purpose: a disabled controller must not act on it.
    g.frames(500, kStep); // 10 s, throttle still held
    EXPECT_LT(std::abs(forwardSpeed(g)), 0.3f);
}

TEST(RoadFeel, RoadLoadSlowsACoastingCarAndGrowsWithSpeed) {
    HeadlessGame g;
    // The coasting brake is set to 0, so it cannot be what slows the car.
    g.load(roadScene({{"braking_on_the_go", 0}}, {{"dragArea", 2}, {"rollingResistance", 0.02}}));
    auto* road = g.get<RoadLoad>("/Car");
    // Air drag points against the motion and grows with the square of the speed: 0.5 × 1.2 × 2 ×
    // 400 gives -480 at 20 forward, and 120 the other way at 10 backward.
    EXPECT_NEAR(road->airDrag({0, 0, 20}).z, -0.5f * 1.2f * 2 * 400, 1e-2f);
    EXPECT_NEAR(road->airDrag({0, 0, -10}).z, 0.5f * 1.2f * 2 * 100, 1e-2f);
    g.frames(1, kStep);
    g.get<RigidBody>("/Car")->setVelocity({0, 0, 15});
    g.frames(250, kStep); // 5 s of coasting with no brake
    float v = forwardSpeed(g);
    EXPECT_LT(v, 15 - 2.0f) << "drag and rolling resistance took speed away";
    // The lower bound catches a road load that brakes far too hard.
    EXPECT_GT(v, 5.0f);
}

// A 40 m square yard with its edges at ±20 and its top at y 0, a message text, and the vehicle
// that the caller passes in.
nlohmann::json recoveryScene(nlohmann::json body) {
    return {{"objects",
             {{{"name", "Ground"},
               {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}, {"center", {0, -0.5, 0}}}}}},
              {{"name", "Message"}, {"components", {{{"type", "UiRect"}}, {{"type", "Text"}}}}},
              body}}};
}

// In the first case the car leaves x 18 at 12 m/s and is over the edge at 20 within about 0.2 s.
// In the second, 40 m/s along z passes the area's limit of 30 after about 0.75 s, inside the 60
// frames.
TEST(RoadFeel, AVehicleThatLeavesTheYardIsBroughtBackUprightWithAMessage) {
    struct Case {
        const char* name;
        Vec3 start;        // where it is placed on the first frame
        Vec3 startEuler;
        Vec3 velocity;
        int frames;
    } cases[] = {
        {"driven off the edge and falling", {18, 1, 0}, {0, 30, 0}, {12, 0, 0}, 200},
        {"out of the yard's area", {0, 1, 0}, {0, 30, 0}, {0, 0, 40}, 60},
        {"lying on its side", {0, 1.2f, 0}, {0, 30, 90}, {0, 0, 0}, 220},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame g;
        g.load(recoveryScene({{"name", "Car"},
                              {"position", {0, 1, 0}},
                              {"rotation", {0, 30, 0}},
                              {"components",
                               {{{"type", "RigidBody"}, {"mass", 1000}},
                                {{"type", "BoxCollider"}, {"size", {2, 1, 4}}},
                                {{"type", "VehicleRecovery"}, {"areaHalfSize", {30, 30}}, {"message", "/Message"}}}}}));
        // The first frame runs with the car still at its scene pose. That pose, x and z 0 with a
        // heading of 30 degrees, is the one it must come back to, not the case's start.
        g.frames(1, kStep);
        auto* rec = g.get<VehicleRecovery>("/Car");
        auto* msg = g.get<Text>("/Message");
        EXPECT_FALSE(msg->enabled());
        Node* car = g.find("/Car");
        car->setPositionAndRotation(c.start, Quat::euler(c.startEuler));
        g.get<RigidBody>("/Car")->setVelocity(c.velocity);
        bool recovered = false;
        // Stepping one frame at a time and stopping at the first recovery lets the checks below
        // read the pose right after it.
        for (int i = 0; i < c.frames && !recovered; ++i) {
            g.frames(1, kStep);
            recovered = fieldOf<int>(rec, "recoveries") > 0;
        }
        ASSERT_TRUE(recovered);
        EXPECT_NEAR(car->position().x, 0, 0.2f);
        EXPECT_NEAR(car->position().z, 0, 0.2f);
        // 0.99 allows a tilt of about 8 degrees.
        EXPECT_GT(car->up().y, 0.99f) << "upright";
        EXPECT_NEAR(car->eulerAngles().y, 30, 0.5f) << "facing the way it started";
        EXPECT_LT(g.get<RigidBody>("/Car")->velocity().length(), 0.5f);
        EXPECT_TRUE(msg->enabled());
        EXPECT_EQ(msg->text, rec->messageText);
        // Five more seconds serve two checks: the message has gone, and the vehicle has not set
        // off a second recovery from where it was put.
        g.frames(250, kStep);
        EXPECT_FALSE(msg->enabled()) << "the message goes after a few seconds";
        EXPECT_EQ(fieldOf<int>(rec, "recoveries"), 1) << "it stays where it was put";
    }
}

} // namespace
} // namespace ly::test
