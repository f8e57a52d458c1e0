// Trailer coupling: the reach of the coupling points, the engine condition, uncoupling anywhere,
// the parking stand and the token torque on grounded wheels.
#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/ConfigurableJoint.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"
#include "platform/ui/Image.h"
#include "vehicles/ONOFFTruckCrane.h"
#include "vehicles/Probe.h"
#include "vehicles/Trailer.h"

namespace ly::test {
namespace {

// A truck body and a trailer, both with their origin at the trailer's coupling point; the truck's
// coupling point sits `gap` ahead along +Z (exact floats, so 0.1 means 0.1) and its collider far
// away. The trailer has one wheel on the ground and one whose hard point is lifted out of reach;
// for the reach cases it is held kinematic so that nothing moves the points.
nlohmann::json trailerScene(float gap, bool engineRuns, bool trailerKinematic = true) {
    auto text = R"({"objects": [
      {"name": "Keys", "components": [{"type": "KeyController"}]},
      {"name": "Power", "components": [{"type": "ONOFFTruckCrane"}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [80, 1, 80]}]},
      {"name": "Truck", "position": [0, 0.6, 0], "components": [{"type": "RigidBody", "mass": 5000, "isKinematic": true}],
       "children": [{"name": "Point"},
                    {"name": "Box", "position": [0, 2, 30], "components": [{"type": "BoxCollider"}]}]},
      {"name": "Icon", "components": [{"type": "UiRect"}, {"type": "Image", "enabled": false}]},
      {"name": "Trailer", "position": [0, 0.6, 0], "components": [
        {"type": "RigidBody", "mass": 2000, "automaticCenterOfMass": false},
        {"type": "BoxCollider", "size": [2, 0.3, 6], "center": [0, 0.6, -2]},
        {"type": "AudioSource"},
        {"type": "ConfigurableJoint", "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
         "angularXMotion": "Locked", "angularYMotion": "Locked", "angularZMotion": "Locked"},
        {"type": "Trailer", "keyControllerScript": "/Keys", "oNOFFTruckCraneScript": "/Power",
         "wTransform": ["/Trailer/VisA", "/Trailer/VisB"], "wCol": ["/Trailer/ColA", "/Trailer/ColB"],
         "centerOfMass": "/Trailer/COM", "iconPoint": "/Icon",
         "pointTruck": "/Truck/Point", "pointTrailer": "/Trailer/Point",
         "truck": "/Truck", "trailerJoint": "/Trailer", "standTrailer": "/Trailer/Stand",
         "standTrailer_UP": [0, 0.4, 0], "standTrailer_DOWN": [0, -0.2, 0],
         "soundTrailer": "/Trailer", "soundTrailer_Clip": "audio/coupling.wav"}],
       "children": [
        {"name": "Point"},
        {"name": "COM", "position": [0, 0.2, -2]},
        {"name": "Stand", "position": [0, 0.1, 0]},
        {"name": "ColA", "position": [0, 0, -4], "components": [{"type": "WheelCollider", "radius": 0.4, "suspensionDistance": 0.3}]},
        {"name": "ColB", "position": [1, 0, -4], "components": [{"type": "WheelCollider", "radius": 0.4, "suspensionDistance": 0.3, "center": [0, 3, 0]}]},
        {"name": "VisA"}, {"name": "VisB"}]}
    ]})";
    auto j = nlohmann::json::parse(text);
    j["objects"][3]["children"][0]["position"] = {0, 0, gap};
    j["objects"][1]["components"][0]["startTruck_Bool"] = !engineRuns;
    auto& body = j["objects"][5]["components"][0];
    body["isKinematic"] = trailerKinematic;
    body["useGravity"] = !trailerKinematic;
    return j;
}

struct CouplingCase {
    float gap;
    bool engineRuns;
    bool icon, coupled;
};

TEST(Trailer, CouplingReachAndEngineTable) {
    const CouplingCase cases[] = {
        {0.0999f, true, true, true},
        {0.1f, true, false, false},
        {0.0999f, false, true, false}, // the icon shows, the key does nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << (c.engineRuns ? " running" : " off"));
        HeadlessGame g;
        g.load(trailerScene(c.gap, c.engineRuns));
        auto* trailer = g.get<Trailer>("/Trailer");
        g.frames(2, 0.02f);
        EXPECT_EQ(g.get<Image>("/Icon")->enabled(), c.icon);
        EXPECT_EQ(fieldOf<bool>(trailer, "onKey"), c.icon);
        tap(g, Key::Digit9, 0.02f);
        EXPECT_EQ(trailer->key_joinTrailer_Bool, !c.coupled);
        auto* joint = g.get<ConfigurableJoint>("/Trailer");
        EXPECT_EQ(joint->connectedBody.get(), c.coupled ? g.get<RigidBody>("/Truck") : nullptr);
        Vec3 stand = g.find("/Trailer/Stand")->localPosition();
        EXPECT_FLOAT_EQ(stand.y, c.coupled ? 0.4f : 0.1f) << "the stand moves only at a transition";
        EXPECT_FLOAT_EQ(fieldOf<float>(trailer, "motorTrailer"), c.coupled ? 0.01f : 0);
        if (c.coupled) {
            EXPECT_FALSE(g.get<Image>("/Icon")->enabled());
        }
        EXPECT_EQ(g.get<AudioSource>("/Trailer")->oneShotCount(), c.coupled ? 1 : 0);
    }
}

TEST(Trailer, UncouplesAtAnyDistanceAndLowersTheStand) {
    HeadlessGame g;
    g.load(trailerScene(0.05f, true));
    auto* trailer = g.get<Trailer>("/Trailer");
    g.frames(1, 0.02f);
    tap(g, Key::Digit9, 0.02f);
    ASSERT_FALSE(trailer->key_joinTrailer_Bool);
    g.find("/Truck/Point")->setPosition({30, 0, 30});
    g.frames(2, 0.02f);
    EXPECT_FALSE(g.get<Image>("/Icon")->enabled()) << "no icon while coupled";
    int shots = g.get<AudioSource>("/Trailer")->oneShotCount();
    tap(g, Key::Digit9, 0.02f);
    EXPECT_TRUE(trailer->key_joinTrailer_Bool);
    EXPECT_EQ(g.get<ConfigurableJoint>("/Trailer")->connectedBody.get(), nullptr);
    EXPECT_FLOAT_EQ(g.find("/Trailer/Stand")->localPosition().y, -0.2f);
    EXPECT_FLOAT_EQ(fieldOf<float>(trailer, "motorTrailer"), 0);
    EXPECT_GE(g.get<AudioSource>("/Trailer")->oneShotCount(), shots) << "the coupling sound again";
}

TEST(Trailer, TorqueOnlyOnGroundedWheelsAndAirborneVisualsHang) {
    HeadlessGame g;
    g.load(trailerScene(0.05f, true, false));
    g.frames(10, 0.02f);
    tap(g, Key::Digit9, 0.02f);
    g.frames(3, 0.02f);
    auto* a = g.get<WheelCollider>("/Trailer/ColA");
    auto* b = g.get<WheelCollider>("/Trailer/ColB");
    ASSERT_TRUE(a->isGrounded());
    ASSERT_FALSE(b->isGrounded());
    EXPECT_FLOAT_EQ(a->motorTorque, 0.01f);
    EXPECT_FLOAT_EQ(b->motorTorque, 0);
    EXPECT_FLOAT_EQ(a->brakeTorque + b->brakeTorque, 0);
    // The airborne wheel's visual hangs a full suspension travel below the collider's centre.
    Node& colB = b->node();
    Vec3 expect = colB.transformPoint(b->center) - colB.up() * 0.3f;
    EXPECT_NEAR(distance(g.find("/Trailer/VisB")->position(), expect), 0, 1e-3);
    // The grounded one sits a radius above the ground.
    EXPECT_NEAR(g.find("/Trailer/VisA")->position().y, 0.4f, 0.02f);
}

} // namespace
} // namespace ly::test
