// The shipped forklift on an open floor, driven through the virtual axes: its top speed, its
// stop from top speed, its turn at full lock and a 1 t pallet kept on the forks through a drive
// and a turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "support/Headless.h"

namespace ly::test {
namespace {

constexpr float kStep = 0.02f; // one physics step per frame

struct Yard {
    explicit Yard(bool withPallet) {
        // The floor box is 1 high and centred at -0.5, which puts its top at y 0. The forklift
        // starts 0.05 above it.
        nlohmann::json objects = {
            {{"name", "Floor"}, {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}},
                                                 {"center", {0, -0.5, 0}}, {"friction", 0.9}}}}},
            {{"name", "Forklift"}, {"prefab", "prefabs/forklift/forklift.json"}, {"position", {0, 0.05, 0}},
             {"overrides", {{"Arrow", {{"components", {{"arrowDirection", {{"target", "/Floor"}}}}}}}}}},
            {{"name", "ForkHud"}, {"prefab", "prefabs/forklift/fork_hud.json"}}};
        if (withPallet)
            objects.push_back({{"name", "Pallet"}, {"prefab", "prefabs/forklift/pallet_bricks.json"},
                               {"position", {0, 0.02, 3.0}}});
        // The physics step equals the frame time passed to frames, so the frame counts in these
        // tests are also step counts, at 50 to the second.
        g.load(nlohmann::json{{"settings", {{"physics", {{"fixedStep", kStep}, {"solverIterations", 20}}}}},
                              {"objects", objects}});
        // Gives the machine 0.6 s to drop onto the floor and settle before a test measures
        // anything.
        g.frames(30, kStep);
    }
    Node* machine() { return g.find("/Forklift"); }
    Vec3 velocity() { return machine()->getComponent<RigidBody>()->velocity(); }
    // Projects the velocity on the heading, so reversing gives a negative speed and sideways
    // sliding doesn't count.
    float forwardSpeed() { return dot(velocity(), machine()->forward()); }
    // The axes keep their values until the next call, so one call drives all the frames that
    // follow it.
    void axes(float vertical, float horizontal) {
        g.engine().input().setVirtualAxis("Vertical", vertical);
        g.engine().input().setVirtualAxis("Horizontal", horizontal);
    }
    HeadlessGame g;
};

TEST(ForkliftDrive, TopSpeedAndStopFromIt) {
    Yard y(false);
    y.axes(1, 0);
    y.g.frames(300, kStep);
    // 18 km/h is 5 m/s; the factor 3.6 converts the speed from m/s.
    EXPECT_NEAR(y.forwardSpeed() * 3.6f, 18, 0.5f) << "about 18 km/h";
    float from = y.machine()->position().z;
    // Full reverse serves as the brake. The loop below ends once the machine no longer rolls
    // forward, or after 500 steps (10 s), so a machine that fails to stop can't hang the test.
    // Stopping from 5 m/s within 4 m takes an average of about 3.1 m/s².
    y.axes(-1, 0);
    int frames = 0;
    while (y.forwardSpeed() > 0 && frames++ < 500) y.g.frames(1, kStep);
    EXPECT_LT(y.machine()->position().z - from, 4.0f) << "stops within 4 m";
}

TEST(ForkliftDrive, TurnsWithinItsOwnLength) {
    Yard y(false);
    y.axes(0.6f, 1);
    // The extremes start far outside the yard, so the first position replaces all four.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    // 600 steps are 12 s of driving at full lock. The box around the path includes the stretch
    // where the machine is still gathering speed.
    for (int i = 0; i < 600; ++i) {
        y.g.frames(1, kStep);
        Vec3 p = y.machine()->position();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    EXPECT_GT(y.machine()->eulerAngles().y, 0) << "turning";
    EXPECT_LT(std::max(maxX - minX, maxZ - minZ), 3.6f) << "the frame's path fits within the machine's length";
}

TEST(ForkliftDrive, PalletStaysOnTheForksThroughADriveAndATurn) {
    Yard y(true);
    y.axes(0.25f, 0);
    y.g.frames(150, kStep); // forks under the pallet
    y.axes(-0.3f, 0);
    y.g.frames(8, kStep);
    y.axes(0, 0);
    // The key is held for 40 steps, or 0.8 s, and has to lift the pallet from about floor level to
    // above 0.1.
    y.g.engine().input().keyDown(Key::PageUp);
    y.g.frames(40, kStep);
    y.g.engine().input().keyUp(Key::PageUp);
    Node* pallet = y.g.find("/Pallet");
    // An assertion that ends the test, because the drive below says nothing about carrying if the
    // pallet was never lifted.
    ASSERT_GT(pallet->position().y, 0.1f) << "lifted";
    y.axes(0.6f, 0);
    y.g.frames(100, kStep);
    y.axes(0.6f, 0.7f);
    y.g.frames(200, kStep);
    y.axes(-0.5f, 0);
    y.g.frames(30, kStep);
    // Takes the pallet's position in the machine's own frame, so the limits hold wherever the
    // drive ended and whichever way it faces: x is sideways and z is ahead.
    Vec3 rel = y.machine()->inverseTransformPoint(pallet->position());
    float yaw = y.machine()->eulerAngles().y;
    // A yaw of 350 is a turn of just 10 degrees, so the smaller of yaw and 360 - yaw is compared.
    EXPECT_GT(std::min(yaw, 360 - yaw), 60) << "it did turn";
    EXPECT_NEAR(rel.x, 0, 0.15f);
    EXPECT_NEAR(rel.z, 1.75f, 0.2f) << "still on the forks";
    EXPECT_GT(pallet->position().y, 0.1f);
}

// A forklift left standing on a deck that shuttles along the machine's own heading, the way its
// wheels would roll freely: with no pedal down it rides along, and the pedal still drives it.
TEST(ForkliftDrive, StandingOnAMovingDeckItRidesAlongThenDrivesOff) {
    HeadlessGame g;
    // The deck is 0.3 high and centred at -0.15, so its top is at y 0. It is kinematic, so the
    // weight of the forklift can't push it away.
    nlohmann::json deck = {{"name", "Deck"}, {"position", {0, -0.15, 0}},
                           {"components", {{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}},
                                           {{"type", "BoxCollider"}, {"size", {6, 0.3, 8}}, {"friction", 0.9}}}}};
    g.load(nlohmann::json{
        {"settings", {{"physics", {{"fixedStep", kStep}, {"solverIterations", 20}}}}},
        {"objects",
         {{{"name", "Shuttle"},
           {"components", {{{"type", "MovingPlatform"}, {"platform", "/Shuttle/Deck"}, {"startPos", "/Shuttle/A"},
                            {"endPos", "/Shuttle/B"}, {"platformSpeed", 1.5}, {"timerDown", 1}}}},
           {"children", {deck, {{"name", "A"}, {"position", {0, -0.15, 0}}}, {{"name", "B"}, {"position", {0, -0.15, 9}}}}}},
          {{"name", "Forklift"}, {"prefab", "prefabs/forklift/forklift.json"}, {"position", {0, 0.05, 0}},
           {"overrides", {{"Arrow", {{"components", {{"arrowDirection", {{"target", "/Shuttle"}}}}}}}}}},
          {{"name", "ForkHud"}, {"prefab", "prefabs/forklift/fork_hud.json"}}}}});
    Node* machine = g.find("/Forklift");
    Node* plate = g.find("/Shuttle/Deck");
    g.frames(30, kStep);
    // Taken 0.6 s in, while the deck is still in its 1 s wait, so it is the offset at rest.
    float before = machine->position().z - plate->position().z;
    // The wait and the crossing take 1 + 9 / 1.5 = 7 s. The 30 frames above and these 340 make 7.4
    // s, enough to arrive.
    g.frames(340, kStep); // waits 1 s, crosses 9 m at 1.5 m/s
    ASSERT_GT(plate->position().z, 8.9f) << "the deck crossed";
    EXPECT_NEAR(machine->position().z - plate->position().z, before, 0.3f) << "rode along, not rolled off";
    g.engine().input().setVirtualAxis("Vertical", -1);
    g.frames(60, kStep);
    // Measured against the deck, so that any movement of the deck itself isn't mistaken for
    // driving.
    EXPECT_LT(machine->position().z - plate->position().z, before - 0.5f) << "the pedal still reverses it";
}

} // namespace
} // namespace ly::test
