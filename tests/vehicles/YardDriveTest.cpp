// The shipped free yard, driven: each carrier tops out at its governed speed, a stopped engine
// lets the truck roll to a stop, the yard's wall keeps a truck at full speed inside, one that
// still leaves the world comes back, and reversing slowly onto the trailer couples it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/ui/Text.h"
#include "vehicles/ONOFFTruckCrane.h"
#include "vehicles/Probe.h"
#include "vehicles/Trailer.h"
#include "vehicles/VehicleRecovery.h"

namespace ly::test {
namespace {

constexpr float kStep = 0.02f;

struct FreeYard {
    HeadlessGame g;
    FreeYard() {
        g.loadNamed("serbest");
        g.frames(2, kStep);
    }
    ONOFFTruckCrane* power() { return g.get<ONOFFTruckCrane>("/Controls"); }
    void place(const std::string& path, Vec3 p, float yaw = 0) {
        g.find(path)->setPositionAndRotation(p, Quat::euler(0, yaw, 0));
        g.frames(10, kStep);
    }
    float speed(const std::string& path) {
        return dot(g.get<RigidBody>(path)->velocity(), g.find(path)->forward());
    }
    void throttle(float v) { g.engine().input().setVirtualAxis("Vertical", v); }
};

TEST(YardDrive, EachCarrierTopsOutAtItsGovernedSpeed) {
    struct Case {
        const char* body;
        void (ONOFFTruckCrane::*start)();
        float top; // m/s
    } cases[] = {{"/Truck", &ONOFFTruckCrane::StartTruck, 25}, {"/TruckCrane", &ONOFFTruckCrane::StartCrane, 19.4f}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.body);
        FreeYard y;
        y.place(c.body, {60, 0.1f, -180}); // a long run up the yard's open east side
        (y.power()->*c.start)();
        y.throttle(1);
        float fastest = 0;
        for (int i = 0; i < 50 * 45 && y.g.find(c.body)->position().z < 185; ++i) {
            y.g.frames(1, kStep);
            fastest = std::max(fastest, y.speed(c.body));
        }
        EXPECT_GT(fastest, c.top - 1.0f);
        EXPECT_LT(fastest, c.top + 0.3f);
    }
}

TEST(YardDrive, StoppingTheEngineAtSpeedRollsTheTruckToAStop) {
    FreeYard y;
    y.place("/Truck", {60, 0.1f, -180});
    y.power()->StartTruck();
    y.throttle(1);
    y.g.frames(50 * 10, kStep);
    ASSERT_GT(y.speed("/Truck"), 12.0f);
    y.power()->StartTruck(); // stop, the throttle still held
    y.g.frames(50 * 12, kStep);
    EXPECT_LT(std::abs(y.speed("/Truck")), 0.3f);
}

TEST(YardDrive, TheWallKeepsAFullSpeedTruckInsideAndAFallenOneComesBack) {
    FreeYard y;
    Vec3 start = y.g.find("/Truck")->position();
    y.place("/Truck", {60, 0.1f, -150}); // up the open east side, into the north wall
    y.power()->StartTruck();
    y.throttle(1);
    float fastest = 0;
    for (int i = 0; i < 50 * 30; ++i) {
        y.g.frames(1, kStep);
        fastest = std::max(fastest, y.speed("/Truck"));
    }
    ASSERT_GT(fastest, 20.0f) << "it hit the wall fast";
    Vec3 p = y.g.find("/Truck")->position();
    EXPECT_LT(p.z, 200.0f) << "still inside the wall";
    EXPECT_GT(p.y, -1.0f) << "on the ground";
    // Lifted over the wall and dropped outside: it falls, and is brought back with a message.
    y.throttle(0);
    y.place("/Truck", {0, 3, 230});
    auto* rec = y.g.get<VehicleRecovery>("/Truck");
    for (int i = 0; i < 50 * 5 && fieldOf<int>(rec, "recoveries") == 0; ++i) y.g.frames(1, kStep);
    EXPECT_EQ(fieldOf<int>(rec, "recoveries"), 1);
    y.g.frames(1, kStep);
    EXPECT_LT((y.g.find("/Truck")->position() - start).length(), 0.6f) << "back where the yard started it";
    EXPECT_TRUE(y.g.find("/DrivingHud/RecoveryMessage")->activeSelf());
    EXPECT_EQ(y.g.get<Text>("/DrivingHud/RecoveryMessage/Text")->text, rec->messageText);
}

TEST(YardDrive, ACoupledTruckThatFallsComesBackWithItsTrailer) {
    FreeYard y;
    Vec3 start = y.g.find("/Truck")->position();
    auto* trailer = y.g.get<Trailer>("/Trailer");
    y.power()->StartTruck();
    y.throttle(-0.35f);
    y.g.frames(50 * 8, kStep);
    y.throttle(0);
    tap(y.g, Key::Digit9, kStep);
    y.g.frames(5, kStep);
    ASSERT_FALSE(trailer->key_joinTrailer_Bool);
    // Both dropped below the world, still hitched.
    for (const char* p : {"/Truck", "/Trailer"}) {
        Node* n = y.g.find(p);
        n->setPosition(n->position() - Vec3(0, 30, 0));
    }
    y.g.frames(50 * 2, kStep);
    EXPECT_EQ(fieldOf<int>(y.g.get<VehicleRecovery>("/Truck"), "recoveries"), 1);
    EXPECT_EQ(fieldOf<int>(y.g.get<VehicleRecovery>("/Trailer"), "recoveries"), 0) << "it came with the truck";
    // The truck is set down where it started, the trailer still on its fifth wheel behind it.
    EXPECT_LT((y.g.find("/Truck")->position() - start).length(), 0.8f);
    EXPECT_GT(y.g.find("/Truck")->position().y, -0.5f);
    EXPECT_LT(fieldOf<float>(trailer, "dist"), 0.3f) << "still coupled";
    EXPECT_GT(y.g.find("/Trailer")->up().y, 0.98f);
}

TEST(YardDrive, ReversingSlowlyFromFiveMetresCouplesTheTrailer) {
    struct Case {
        const char* name;
        float side, yaw; // the truck's offset from the trailer's centre line, m, and its heading
    } cases[] = {{"in line", 0, 0}, {"a third of a metre aside", 0.35f, 0}, {"aside, closing in askew", -0.3f, -3}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeYard y;
        auto* trailer = y.g.get<Trailer>("/Trailer");
        Vec3 pin = trailer->pointTrailer->position();
        // The truck's coupling point sits 1.9 m behind its origin.
        y.place("/Truck", {pin.x + c.side, 0.05f, pin.z + 1.9f + 5}, c.yaw);
        y.power()->StartTruck();
        y.throttle(-0.35f);
        bool guided = false;
        for (int i = 0; i < 50 * 12; ++i) {
            y.g.frames(1, kStep);
            guided = guided || y.g.find("/DrivingHud/CouplingGuide")->activeSelf();
        }
        EXPECT_TRUE(guided) << "the gap and alignment showed on the way in";
        float gap = fieldOf<float>(trailer, "dist");
        EXPECT_LT(gap, 0.1f) << "stopped on the coupling point";
        EXPECT_LT(std::abs(y.speed("/Truck")), 0.05f);
        y.throttle(0);
        tap(y.g, Key::Digit9, kStep);
        y.g.frames(2, kStep);
        EXPECT_FALSE(trailer->key_joinTrailer_Bool) << "coupled";
        EXPECT_FALSE(y.g.find("/DrivingHud/CouplingGuide")->activeSelf()) << "the guide goes once coupled";
    }
}

} // namespace
} // namespace ly::test
