// Wheel colliders on a 1,500 kg four-wheel body, run in the real engine with real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"
#include "physics/WheelScenes.h"
#include "support/Headless.h"

namespace ly {
namespace {

using nlohmann::json;

// Puts a body on four wheel colliders, sets torques and steering, steps the engine and compares
// the motion with what simple mechanics predicts. The WheelCar fixture holds the game and pointers
// to the body and wheels: a test calls load first, then drive and steps in turn, and reads poses,
// ground hits and rpm back. It may call load again to start over with another scene. Each frame
// advances kH, the step the fixture's scenes are given, so 50 steps are 1 s. The last test needs
// no fixture, since its scenes must fail to load.
constexpr float kH = 0.02f;        // one physics step per frame
using namespace wheelscenes;
constexpr float kGravity = 9.81f;

// The ground comes first and the car second; tests that edit the scene before loading reach the
// car as objects[1], so keep this order.
json carScene(float slopeDeg = 0, float height = 0.6f, float bodyMass = kBodyMass) {
    return scene(json::array({ground(slopeDeg), car("Car", 0, height, 0, slopeDeg, bodyMass)}), kH);
}

/// The dumped fields of the wheel collider at path (what headless runs are checked by).
nlohmann::ordered_json dumpedWheel(Engine& e, const std::string& path) {
    // The fields are returned by value, so they outlive the local dump. A path that is absent or
    // has no WheelCollider gives a null json.
    auto d = e.dump();
    for (auto& o : d["objects"])
        if (o["path"] == path)
            for (auto& c : o["components"])
                if (c["type"] == "WheelCollider") return c["fields"];
    return {};
}

class WheelCar : public ::testing::Test {
protected:
    // Fetches body and wheels again on each call, because the pointers kept from an earlier load
    // belong to that earlier scene. Clearing the list first keeps indices 0 to 3 on the current
    // wheels.
    void load(const json& scene) {
        game.load(scene);
        body = game.get<RigidBody>("/Car");
        ASSERT_NE(body, nullptr);
        wheels.clear();
        for (const char* w : kWheelNames) {
            wheels.push_back(game.get<WheelCollider>(std::string("/Car/") + w));
            ASSERT_NE(wheels.back(), nullptr);
        }
    }
    void steps(int n) { game.frames(n, kH); }
    /// Motor on the rear wheels, brake on all four, steer on the front pair.
    void drive(float motor, float brake, float steer) {
        // Relies on kWheelNames listing the front pair before the rear pair: indices 0 and 1
        // steer, 2 and 3 drive. All three inputs are written on every call, so an argument of 0
        // switches off what an earlier call set. The values then stay in force over the following
        // steps.
        for (int i = 0; i < 4; ++i) {
            wheels[i]->motorTorque = i >= 2 ? motor : 0;
            wheels[i]->brakeTorque = brake;
            wheels[i]->steerAngle = i < 2 ? steer : 0;
        }
    }
    Vec3 pos() const { return body->position(); }
    // Measured as a signed difference from 0, so that a left turn reads as a negative angle, such
    // as -20 rather than 340. The steering test multiplies it by a sign and depends on this.
    float yaw() const { return deltaAngle(0, body->rotation().eulerAngles().y); }

    test::HeadlessGame game;
    RigidBody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelCar, StandsOnItsSuspensionWithTheWeightSharedByTheWheels) {
    load(carScene());
    steps(150);
    float total = 0;
    for (auto* w : wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit));
        EXPECT_NEAR(hit.normal.y, 1, 1e-4);
        EXPECT_NEAR(hit.point.y, 0, 1e-3);
        EXPECT_EQ(hit.collider.get(), game.get<BoxCollider>("/Ground"));
        total += hit.force;
    }
    // The wheels together must carry the body's whole weight: 1,500 kg times 9.81 is about 14,715
    // N, with 1% allowed.
    EXPECT_NEAR(total, kBodyMass * kGravity, 0.01f * kBodyMass * kGravity);
    EXPECT_LT(body->velocity().length(), 0.01f);
    // Each wheel carries a quarter: compression = target 0.15 + (m g / 4) / k below the hard point.
    float expectedExtension = 0.3f - (0.15f + kBodyMass * kGravity / 4 / kSpring);
    Vec3 p;
    Quat q;
    wheels[0]->getWorldPose(p, q);
    Vec3 hard = wheels[0]->node().position();
    EXPECT_NEAR(hard.y - p.y, expectedExtension, 0.005f);
    // The ground's top is at y = 0, so a wheel that touches it has its centre one radius up.
    EXPECT_NEAR(p.y, kRadius, 0.005f);
}

// Kept awake and standing still, the wheels must not jitter on any ground: a flat box, a sloped
// box, a box body's compound shape and a convex hull (which takes the general cast).
TEST_F(WheelCar, AtRestTheSuspensionHoldsStillOnEveryKindOfGround) {
    struct Case {
        const char* name;
        json ground;
        float slope;
    };
    // The second box stands at (20, 20), far from the car. It is there only to give the body two
    // colliders, while the car stands on the first, whose top is at -0.5 + 0.5 = 0.
    json deck = {{"name", "Ground"},
                 {"position", {0, -0.5f, 0}},
                 {"components", json::array({{{"type", "RigidBody"}, {"mass", 1e6}, {"isKinematic", true}},
                                             {{"type", "BoxCollider"}, {"size", {60, 1, 60}}},
                                             {{"type", "BoxCollider"}, {"size", {1, 1, 1}}, {"center", {20, 1, 20}}}})}};
    // The eight corners of a slab 60 m wide and 1 m thick, its top at y = 0 like the other flat
    // grounds.
    json slab = {{"name", "Ground"},
                 {"position", {0, -0.5f, 0}},
                 {"components", json::array({{{"type", "ConvexHullCollider"},
                                              {"points", {{-30, -0.5f, -30}, {30, -0.5f, -30}, {30, -0.5f, 30},
                                                          {-30, -0.5f, 30}, {-30, 0.5f, -30}, {30, 0.5f, -30},
                                                          {30, 0.5f, 30}, {-30, 0.5f, 30}}}}})}};
    const Case cases[] = {{"flat box", ground(), 0}, {"sloped box", ground(8), 8},
                          {"compound body", deck, 0}, {"hull", slab, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(scene(json::array({c.ground, car("Car", 0, 0.6f, 0, c.slope)}), kH));
        // The brakes keep the car from rolling on the 8 degree case, where movement down the slope
        // would count as wheel motion.
        drive(0, 3000, 0);
        auto wheelYs = [&] {
            std::vector<float> ys;
            for (auto* w : wheels) {
                Vec3 p;
                Quat q;
                w->getWorldPose(p, q);
                ys.push_back(p.y);
            }
            return ys;
        };
        // Woken before every step, because a sleeping body holds still whatever the suspension
        // does and the test would prove nothing. These 3 s let the drop settle before measuring
        // starts.
        for (int i = 0; i < 150; ++i) body->wakeUp(), steps(1);
        std::vector<float> before = wheelYs();
        float worstStep = 0, lowest = pos().y, highest = pos().y;
        for (int i = 0; i < 100; ++i) {
            body->wakeUp();
            steps(1);
            std::vector<float> now = wheelYs();
            // Compares each wheel with its own height one step earlier, which catches jitter from
            // step to step. The body's range below covers the whole 2 s instead, so it also
            // catches a slow bob.
            for (size_t k = 0; k < now.size(); ++k) worstStep = std::max(worstStep, std::fabs(now[k] - before[k]));
            before = now;
            lowest = std::min(lowest, pos().y), highest = std::max(highest, pos().y);
            WheelHit hit;
            ASSERT_TRUE(wheels[0]->getGroundHit(hit));
        }
        EXPECT_LT(worstStep, 1e-5f) << "a wheel moved this far in one step (m)";
        EXPECT_LT(highest - lowest, 2e-5f) << "the body bobbed this far (m)";
    }
}

TEST_F(WheelCar, MotorTorqueAcceleratesItForwardAtTheRateTheTorqueGives) {
    const float torque = 600;
    // Two driven wheels push with T / r each against the body and the four wheels' spin inertia.
    float inertia = 0.5f * kWheelMass * kRadius * kRadius;
    float accel = 2 * torque / kRadius / (kBodyMass + 4 * inertia / (kRadius * kRadius));
    // The same acceleration must come out whether a step is cut into four substeps or taken whole.
    for (int substeps : {4, 1}) {
        SCOPED_TRACE(substeps);
        load(scene(json::array({ground(), car("Car", 0, 0.6f, 0)}), kH, substeps));
        steps(50);
        drive(torque, 0, 0);
        steps(150); // 3 s
        Vec3 v = body->velocity();
        EXPECT_NEAR(v.z, accel * 3, 0.05f * accel * 3);
        EXPECT_NEAR(v.x, 0, 0.02f);
        // A loose lower bound: 40% of the ideal distance a t² / 2 for t = 3 s.
        EXPECT_GT(pos().z, 0.4f * accel * 9 / 2);
        EXPECT_NEAR(yaw(), 0, 0.2f);
    }
    // From here on the checks read the state left by the last run of the loop, the one with a
    // single substep.
    WheelHit hit;
    ASSERT_TRUE(wheels[2]->getGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, 0) << "a driven wheel slips backward";
    EXPECT_GT(wheels[2]->rpm(), 0);
    auto dumped = dumpedWheel(game.engine(), "/Car/RL");
    EXPECT_EQ(dumped["motorTorque"], torque);
    EXPECT_EQ(dumped["isGrounded"], true);
    EXPECT_FLOAT_EQ(dumped["rpm"].get<float>(), wheels[2]->rpm());
    EXPECT_NEAR(dumped["groundHit.normal"][1].get<float>(), 1, 1e-4);
    EXPECT_LT(dumped["groundHit.forwardSlip"].get<float>(), 0);
}

TEST_F(WheelCar, PositiveSteerTurnsClockwiseSeenFromAbove) {
    // yawSign folds left and right into one set of checks: steering -20 must give a negative yaw,
    // x and turn rate, and the product with -1 makes each of them positive.
    struct Case { float steer; float yawSign; } cases[] = {{20, 1}, {-20, -1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.steer);
        load(carScene());
        steps(50);
        drive(400, 0, c.steer);
        steps(150);
        EXPECT_GT(yaw() * c.yawSign, 20) << "yaw " << yaw();
        EXPECT_GT(pos().x * c.yawSign, 1) << "moves toward the turned side";
        EXPECT_GT(body->angularVelocity().y * c.yawSign, 0.1f);
    }
}

TEST_F(WheelCar, SidewaysGripBoundsTheCorneringForceByTheLoad) {
    // Thrown into a hard turn at 15 m/s: the tyres can push sideways with at most their peak
    // grip times the load, so the body's horizontal acceleration stays below grip × g.
    struct Case { float stiffness; } cases[] = {{1}, {0.5f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.stiffness);
        json sc = carScene();
        // Set in the json before loading, on every wheel's first component. The dotted name is one
        // flat key, not a nested object.
        for (auto& w : sc["objects"][1]["children"]) w["components"][0]["sidewaysFriction.stiffness"] = c.stiffness;
        load(sc);
        steps(50);
        body->setVelocity({0, 0, 15});
        drive(0, 0, 35);
        float peak = 0;
        Vec3 last = body->velocity();
        std::vector<float> window;
        for (int i = 0; i < 100; ++i) {
            steps(1);
            Vec3 v = body->velocity();
            // Only the horizontal change of velocity counts, so movement of the suspension does
            // not enter the cornering force.
            window.push_back(Vec3(v.x - last.x, 0, v.z - last.z).length() / kH);
            last = v;
            if (window.size() >= 5) { // a 0.1 s mean, so single-step spikes do not count
                float sum = 0;
                for (size_t k = window.size() - 5; k < window.size(); ++k) sum += window[k];
                peak = std::max(peak, sum / 5);
            }
        }
        // The bounds scale with stiffness and do not overlap: about 5.9 to 10.8 m/s² at stiffness
        // 1, and 2.9 to 5.4 at 0.5. A wheel that ignored the field would fail one of the cases.
        EXPECT_LT(peak, 1.1f * c.stiffness * kGravity);
        EXPECT_GT(peak, 0.6f * c.stiffness * kGravity) << "it does corner near its grip";
        EXPECT_GT(yaw(), 10);
    }
}

TEST_F(WheelCar, BrakeTorqueStopsItWithoutReversingTheWheels) {
    load(carScene());
    steps(50);
    drive(800, 0, 0);
    steps(150);
    float speed = body->velocity().z;
    ASSERT_GT(speed, 5);
    float brakeZ = pos().z;
    drive(0, 1500, 0);
    // lowestRpm starts at 0 and can only go down, so the later check passes only if no wheel had a
    // negative rpm in any step.
    float lowestRpm = 0, stopZ = 0;
    bool stopped = false;
    for (int i = 0; i < 300; ++i) {
        steps(1);
        for (auto* w : wheels) lowestRpm = std::min(lowestRpm, w->rpm());
        // Only the first standstill is recorded. The loop runs on to its full 6 s, so that
        // creeping afterwards shows up as a distance from stopZ.
        if (!stopped && body->velocity().length() < 0.01f) {
            stopped = true;
            stopZ = pos().z;
        }
    }
    ASSERT_TRUE(stopped);
    EXPECT_GE(lowestRpm, 0) << "a brake never spins a wheel backward";
    EXPECT_NEAR(pos().z, stopZ, 0.01f) << "no creeping once stopped";
    // Four brakes of 1500 N·m at r = 0.4 decelerate by at most 4 * 1500 / 0.4 / m = 10 m/s².
    EXPECT_GT(stopZ - brakeZ, speed * speed / (2 * 10.0f));
}

TEST_F(WheelCar, BrakedItHoldsOnATenPercentSlope) {
    const float slopeDeg = std::atan(0.1f) * kRad2Deg;
    // The slope pulls with m g sin(5.71°), about 1,460 N, against up to 4 * 1000 / 0.4 = 10,000 N
    // from the brakes. The unbraked case shows that the slope really would move the car.
    struct Case { float brake; bool holds; } cases[] = {{1000, true}, {0, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.brake);
        load(carScene(slopeDeg));
        drive(0, c.brake, 0);
        steps(50);
        // Taken after 1 s, so that settling on the suspension does not count as movement.
        Vec3 start = pos();
        steps(1500); // 30 s
        float moved = (pos() - start).length();
        if (c.holds) {
            EXPECT_LT(moved, 0.01f);
        } else {
            EXPECT_GT(moved, 50) << "an unbraked car rolls down the slope";
            EXPECT_GT(pos().z, start.z);
        }
    }
}

TEST_F(WheelCar, FreeRollingRpmMatchesGroundSpeed) {
    load(carScene());
    steps(50);
    body->setVelocity({0, 0, 8});
    steps(50);
    // Read again after the second of rolling, since the speed need not still be 8. At 8 m/s and r
    // = 0.4 the expected value would be about 191 rpm.
    float speed = body->velocity().length();
    ASSERT_GT(speed, 6);
    float expected = speed / (2 * kPi * kRadius) * 60;
    for (auto* w : wheels) EXPECT_NEAR(w->rpm(), expected, 0.02f * expected) << w->node().name;
    // The visual pose turns the same way: the top of a forward-rolling wheel moves forward.
    Vec3 p;
    Quat before, after;
    wheels[0]->getWorldPose(p, before);
    steps(1);
    wheels[0]->getWorldPose(p, after);
    float turned = (after * Vec3::up() - before * Vec3::up()).z;
    EXPECT_NEAR(turned, speed * kH / kRadius, 0.1f * speed * kH / kRadius);
}

TEST_F(WheelCar, InTheAirAWheelReportsTheEmptyHitAndSpinsFreely) {
    load(carScene(0, 4)); // dropped from 4 m
    drive(10, 0, 0);
    // In 0.2 s the car falls only about 0.2 m, so it is still far above the ground.
    steps(10);
    for (auto* w : wheels) {
        WheelHit hit;
        // Filled with a wrong value beforehand, so the checks below show that a miss clears the
        // hit and does not leave it untouched.
        hit.force = 1;
        EXPECT_FALSE(w->getGroundHit(hit));
        EXPECT_FALSE(w->isGrounded());
        EXPECT_EQ(hit.normal, Vec3());
        EXPECT_EQ(hit.forwardSlip, 0);
        EXPECT_EQ(hit.sidewaysSlip, 0);
        EXPECT_EQ(hit.force, 0);
    }
    // Motor torque alone spins the driven wheel: omega = T t / I (less a little damping).
    float inertia = 0.5f * kWheelMass * kRadius * kRadius;
    float expectedRpm = 10 * 10 * kH / inertia * 60 / (2 * kPi);
    EXPECT_NEAR(wheels[2]->rpm(), expectedRpm, 0.02f * expectedRpm);
    EXPECT_EQ(wheels[0]->rpm(), 0);
    // A brake stops the spin and does not reverse it.
    drive(0, 50, 0);
    // The motor gave 10 N·m * 0.2 s = 2 N·m·s of spin. The brake can take away 50 * 0.02 = 1 per
    // step, so about two steps stop the wheel and the rest would turn it backward if the brake did
    // not hold at 0.
    steps(5);
    EXPECT_EQ(wheels[2]->rpm(), 0);
    steps(150);
    WheelHit hit;
    EXPECT_TRUE(wheels[2]->getGroundHit(hit)) << "landed";
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);
}

TEST_F(WheelCar, MovingTheWheelCentresUpLowersTheBody) {
    load(carScene());
    steps(150);
    float before = pos().y;
    // Changed on the running wheels, without a reload. The wheels stay on the ground, so raising
    // their mounting points by 0.1 in the body lets the body down by 0.1.
    for (auto* w : wheels) w->center = w->center + Vec3(0, 0.1f, 0);
    steps(150);
    EXPECT_NEAR(pos().y - before, -0.1f, 0.005f);
    // Taking 0.2 from the raised centres leaves them 0.1 below where they began, so the body ends
    // 0.1 above its first height.
    for (auto* w : wheels) w->center = w->center - Vec3(0, 0.2f, 0);
    steps(150);
    EXPECT_NEAR(pos().y - before, 0.1f, 0.005f);
}

TEST_F(WheelCar, ALightBodyOnStiffSuspensionStaysStableAtFiftyHertz) {
    // 120 kg on four 35 kN/m, 4.5 kN·s/m wheels: c·h/m = 3, far beyond an explicit damper.
    load(carScene(0, 0.8f, 120));
    float highest = 0;
    for (int i = 0; i < 250; ++i) {
        steps(1);
        highest = std::max(highest, pos().y);
    }
    EXPECT_LT(highest, 0.85f) << "no bounce above the drop height";
    EXPECT_LT(body->velocity().length(), 0.01f);
    EXPECT_LT(body->angularVelocity().length(), 0.01f);
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->getGroundHit(hit));
    // With the body at rest, each wheel bears a quarter of the weight, about 294 N.
    EXPECT_NEAR(hit.force, 120 * kGravity / 4, 0.02f * 120 * kGravity / 4);
}

TEST_F(WheelCar, DrivingOnAFreeDynamicPlankPushesItBack) {
    // A 600 kg plank lying on frictionless ground: the tyres push it back as they push the
    // car forward, so the horizontal momentum of the two stays zero.
    const float plankMass = 600;
    json g = ground();
    // Ground and plank both have friction 0, so their mean is 0 too and the ground takes no
    // momentum from the pair.
    g["components"][0]["friction"] = 0;
    json plank = {{"name", "Plank"},
                  {"position", {0, 0.1f, 0}},
                  {"components", json::array({{{"type", "RigidBody"}, {"mass", plankMass}},
                                              {{"type", "BoxCollider"}, {"size", {3, 0.2f, 30}}, {"friction", 0}}})}};
    load(scene(json::array({g, plank, car("Car", 0, 0.8f, 0)}), kH));
    auto* plankBody = game.get<RigidBody>("/Plank");
    ASSERT_NE(plankBody, nullptr);
    steps(50);
    drive(300, 0, 0);
    steps(100);
    // The tyres push with about 2 * 300 / 0.4 = 1,500 N for 2 s, so each side gains up to 3,000
    // kg·m/s: near 2 m/s for the car and -5 m/s for the plank. The two must cancel to within 5% of
    // the car's share.
    float carMomentum = kBodyMass * body->velocity().z;
    float plankMomentum = plankMass * plankBody->velocity().z;
    EXPECT_GT(body->velocity().z, 0.5f);
    EXPECT_LT(plankBody->velocity().z, -0.5f);
    EXPECT_NEAR(carMomentum + plankMomentum, 0, 0.05f * carMomentum);
}

TEST_F(WheelCar, AnAsleepParkedCarWakesForItsInputsAndForAMovingPlatform) {
    json platform = {{"name", "Platform"},
                     {"position", {0, 0.1f, 0}},
                     {"components", json::array({{{"type", "RigidBody"}, {"mass", 1000}, {"isKinematic", true}},
                                                 {{"type", "BoxCollider"}, {"size", {10, 0.2f, 20}}}})}};
    load(scene(json::array({ground(), platform, car("Car", 0, 0.8f, 0)}), kH));
    auto* deck = game.get<RigidBody>("/Platform");
    ASSERT_NE(deck, nullptr);
    drive(0, 1000, 0);
    steps(400);
    ASSERT_TRUE(body->isSleeping()) << "parked long enough to fall asleep";
    // The platform carries the braked car: no contact wakes it, its wheels must.
    Vec3 start = pos();
    Vec3 deckStart = deck->position();
    for (int i = 1; i <= 100; ++i) {
        // Each target is counted from deckStart, not from the current position, so errors do not
        // add up. One move is followed by one step, which makes the speed 0.02 m / 0.02 s.
        deck->movePosition(deckStart + Vec3(0, 0, 0.02f * i)); // 1 m/s for 2 s
        steps(1);
    }
    // Half a second for the car to come to rest on the stopped platform before its place is
    // compared.
    steps(25);
    EXPECT_NEAR(pos().z - start.z, 2, 0.03f);
    EXPECT_NEAR(pos().x - start.x, 0, 0.01f);
    // Asleep again, a motor torque drives it off.
    steps(400);
    ASSERT_TRUE(body->isSleeping());
    float z = pos().z;
    // Also releases the brake, since the second argument is 0.
    drive(400, 0, 0);
    steps(50);
    EXPECT_GT(pos().z - z, 0.5f);
}

TEST_F(WheelCar, TowsALightTrailerOnAHitchSmoothly) {
    // A 300 kg two-wheel trailer behind the car, hitched by a ball joint 0.3 m behind its bumper.
    json trailer = {{"name", "Trailer"},
                    {"position", {0, 0.6f, -4.8f}},
                    {"components",
                     json::array({{{"type", "RigidBody"}, {"mass", 300}},
                                  {{"type", "BoxCollider"}, {"size", {1.6f, 0.5f, 3.0f}}},
                                  {{"type", "ConfigurableJoint"},
                                   {"connectedBody", "/Car"},
                                   {"anchor", {0, 0, 2.5f}},
                                   {"xMotion", "Locked"},
                                   {"yMotion", "Locked"},
                                   {"zMotion", "Locked"}}})},
                    {"children", json::array({wheelNode("L", -0.8f, -0.3f), wheelNode("R", 0.8f, -0.3f)})}};
    load(scene(json::array({ground(), car("Car", 0, 0.6f, 0), trailer}), kH));
    auto* tow = game.get<RigidBody>("/Trailer");
    auto* towWheel = game.get<WheelCollider>("/Trailer/L");
    ASSERT_NE(tow, nullptr);
    steps(50);
    drive(600, 0, 12);
    float worstSpin = 0, lowest = 10, highest = -10;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        // The turn about Y is left out, because the trailer has to follow the car round the bend;
        // only pitch and roll show a fight at the hitch.
        worstSpin = std::max(worstSpin, Vec3(tow->angularVelocity().x, 0, tow->angularVelocity().z).length());
        lowest = std::min(lowest, tow->position().y);
        highest = std::max(highest, tow->position().y);
    }
    EXPECT_GT(yaw(), 20) << "the pair turned";
    EXPECT_LT(worstSpin, 0.3f) << "no pitching or rolling fight between the tyres and the hitch";
    EXPECT_LT(highest - lowest, 0.05f);
    // The trailer rolls at its own ground speed and keeps behind the car.
    Vec3 rel = tow->position() - pos();
    // In a straight line the centres are 2.3 + 2.5 = 4.8 m apart. Folding at the hitch shortens
    // this, and the 0.1 m allowed is used up at roughly 23 degrees.
    EXPECT_NEAR(Vec3(rel.x, 0, rel.z).length(), 4.8f, 0.1f);
    // Taken at the wheel itself, since in a turn the two sides of the trailer move at different
    // speeds.
    float speed = tow->pointVelocity(towWheel->node().position()).length();
    ASSERT_GT(speed, 2);
    float expected = speed / (2 * kPi * kRadius) * 60;
    EXPECT_NEAR(towWheel->rpm(), expected, 0.03f * expected);
}

// The second run loads into the same game, so equal results also show that nothing from the first
// run carries over. The floats are compared exactly: any change in the order of the calculations
// can show here.
TEST_F(WheelCar, TheSameInputsGiveTheSameRun) {
    auto run = [&] {
        load(carScene());
        steps(20);
        drive(500, 0, 15);
        steps(100);
        drive(0, 800, -10);
        steps(60);
        return std::vector<float>{pos().x, pos().y, pos().z, yaw(), wheels[1]->rpm()};
    };
    auto a = run();
    auto b = run();
    EXPECT_EQ(a, b);
}

TEST(WheelColliderData, BadSettingsAreLoadErrorsNamingTheField) {
    json bad = carScene();
    json& wheel = bad["objects"][1]["children"][0]["components"][0];
    // Three faults on one wheel, which must all be reported by a single load and not just the
    // first one found.
    wheel["radius"] = 0;
    wheel["suspensionSpring.targetPosition"] = 1.5;
    wheel["forwardFriction.asymptoteSlip"] = 0.1; // below the extremum
    // A wheel node at the top of the scene, with no RigidBody on it or on a parent.
    json loose = scene(json::array({ground(), wheelNode("Loose", 0, 0)}));
    struct Case { json scene; std::vector<std::string> expected; } cases[] = {
        {bad, {"/Car/FL [WheelCollider].radius: must be > 0",
               "/Car/FL [WheelCollider].suspensionSpring.targetPosition",
               "/Car/FL [WheelCollider].forwardFriction.asymptoteSlip"}},
        {loose, {"/Loose [WheelCollider]: needs a RigidBody"}},
    };
    for (auto& c : cases) {
        test::HeadlessGame game;
        std::vector<std::string> errors;
        EXPECT_FALSE(game.engine().loadSceneJson(c.scene, "bad", &errors));
        // The lines are joined before searching, so the test depends neither on the order of the
        // errors nor on their exact number.
        std::string all;
        for (auto& e : errors) all += e + "\n";
        for (auto& text : c.expected) EXPECT_NE(all.find(text), std::string::npos) << text << " in\n" << all;
    }
}

} // namespace
} // namespace ly
