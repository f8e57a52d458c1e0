// The orbit cameras (pitch clamp, zoom, look lock, pivot switch) and the chase camera's
// quarter turns (keys blocked while turning, drags replacing or queueing).
#include <gtest/gtest.h>

#include "cameras/CamCabine.h"
#include "cameras/CameraOrbitCar.h"
#include "cameras/CameraOrbitEx.h"
#include "cameras/Rotate90Degrees.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "vehicles/Probe.h"

namespace ly::test {
namespace {

// No pivot switch is set here, so the orbit starts on CranePivot at (-20, 4, 5), with a pitch of
// 20 and the component's own distance of 6. Both orbit cameras that read /Keys share one
// KeyController.
const char* kCameraScene = R"({"objects": [
  {"name": "Keys", "components": [{"type": "KeyController"}]},
  {"name": "TruckPivot", "position": [10, 2, 0]},
  {"name": "CranePivot", "position": [-20, 4, 5]},
  {"name": "Orbit", "components": [{"type": "CameraOrbitCar", "keyControllerScript": "/Keys",
      "truckCam": "/TruckPivot", "craneCam": "/CranePivot", "y": 20}]},
  {"name": "Cabin", "components": [{"type": "CamCabine", "keyControllerScript": "/Keys",
      "cabina": "/CranePivot"}]},
  {"name": "Ex", "components": [{"type": "CameraOrbitEx"}]},
  {"name": "Target", "rotation": [0, 10, 0]},
  {"name": "Chase", "components": [{"type": "Rotate90Degrees", "targetObject": "/Target", "_camera": "/Chase"}]}
]})";

// A loaded scene that has already run one frame, so the cameras' first-frame work, such as locking
// the pointer, is done before a test begins. The component pointers it hands out belong to the
// scene and must not be kept beyond this object.
struct CamGame {
    HeadlessGame g;
    CamGame() {
        g.load(std::string(kCameraScene));
        g.frames(1);
    }
    CameraOrbitCar* orbit() { return g.get<CameraOrbitCar>("/Orbit"); }
    Rotate90Degrees* chase() { return g.get<Rotate90Degrees>("/Chase"); }
    // The move is fed before the frame that reads it. At the default speeds 100 units of dx turn
    // the yaw by 50 degrees.
    void mouse(float dx, float dy) {
        g.engine().input().mouseMove({dx, dy});
        g.frames(1);
    }
};

// Where the orbit puts its camera for given angles, distance and pivot.
Vec3 orbitPosition(float x, float y, float dist, Vec3 pivot) {
    // Steps back from the pivot along the turned Z axis. Pitch is the turn about X, so the
    // arguments go in as (y, x); a negative distance puts the camera on the forward side.
    return Quat::euler(y, x, 0) * Vec3(0, 0, -dist) + pivot;
}

TEST(OrbitCamera, PitchIsClampedAndYawAccumulates) {
    CamGame c;
    auto* o = c.orbit();
    c.mouse(0, -1000); // "Mouse Y" -100: pitch up by 240
    // 20 + 240 gives 260, cut to the upper limit of 85. The move back starts from the clamped 85,
    // not from 260: 85 - 240 is -155, cut to -30.
    EXPECT_FLOAT_EQ(o->y, 85);
    c.mouse(0, 1000);
    EXPECT_FLOAT_EQ(o->y, -30);
    for (int i = 0; i < 4; ++i) c.mouse(100, 0); // 50 degrees each
    EXPECT_FLOAT_EQ(o->x, 200);
    for (int i = 0; i < 4; ++i) c.mouse(100, 0);
    EXPECT_FLOAT_EQ(o->x, 400) << "yaw does not wrap";
    Vec3 expect = orbitPosition(400, -30, 6, {-20, 4, 5});
    EXPECT_NEAR(distance(c.g.find("/Orbit")->position(), expect), 0, 1e-3);
    // -400 + 360 is -40, which lies inside the limits. Clamping without the wrap would give -90.
    EXPECT_FLOAT_EQ(CameraOrbitCar::ClampAngle(-400, -90, 90), -40) << "wrapped once before the limits";
    EXPECT_FLOAT_EQ(CameraOrbitCar::ClampAngle(400, -90, 90), 40);
}

TEST(OrbitCamera, ZoomGoesThroughZeroToTheFarSide) {
    CamGame c;
    auto* o = c.orbit();
    o->distance = 1;
    // From 1 the two notches go to 0 and then to -1, with no stop at the pivot.
    for (int i = 0; i < 2; ++i) {
        c.g.engine().input().wheel(3);
        c.g.frames(1);
    }
    EXPECT_FLOAT_EQ(o->distance, -1) << "one unit a frame whatever the wheel's amount";
    c.g.frames(1); // the new distance shows in the next orbit step
    Node* cam = c.g.find("/Orbit");
    Vec3 pivot{-20, 4, 5};
    EXPECT_NEAR(distance(cam->position(), orbitPosition(0, 20, -1, pivot)), 0, 1e-3);
    // With a distance of -1 the offset from the pivot is one unit along the camera's forward axis,
    // so the dot product is positive; on the normal side it would be negative.
    EXPECT_GT(dot(cam->position() - pivot, cam->forward()), 0) << "past the pivot, facing the same way";
}

TEST(OrbitCamera, LookKeyDownAndUpInOneFrameLeavesTheLookFrozen) {
    CamGame c;
    auto* o = c.orbit();
    EXPECT_TRUE(Input::pointerLocked()) << "locked when the camera first runs";
    // Pressing freezes the look and releasing brings it back. With both in one frame the press has
    // the last word, and the look stays frozen until a later release.
    c.g.engine().input().keyDown(Key::V);
    c.g.engine().input().keyUp(Key::V);
    c.g.frames(1);
    EXPECT_FLOAT_EQ(o->xSpeed, 0);
    EXPECT_FLOAT_EQ(o->ySpeed, 0);
    EXPECT_FALSE(Input::pointerLocked());
    EXPECT_TRUE(Input::pointerVisible());
    c.mouse(500, 500);
    EXPECT_FLOAT_EQ(o->x, 0);
    // A value that is neither 0 nor 250 shows that the release writes fixed speeds and doesn't put
    // back what was there before the press.
    o->xSpeed = 10; // the look resumes with the constants, not the scene's values
    tap(c.g, Key::V);
    // The tap spends one frame with the key down, so the release takes effect in the frame after
    // it.
    EXPECT_FLOAT_EQ(o->xSpeed, 0);
    c.g.frames(1);
    EXPECT_FLOAT_EQ(o->xSpeed, 250);
    EXPECT_FLOAT_EQ(o->ySpeed, 120);
    EXPECT_TRUE(Input::pointerLocked());
    EXPECT_FLOAT_EQ(c.g.get<CamCabine>("/Cabin")->xSpeed, 250) << "the cabin camera obeys the same key";
}

TEST(OrbitCamera, PivotSwitchMovesInOneFrameKeepingAnglesAndZoom) {
    CamGame c;
    auto* o = c.orbit();
    // 60 units turn the yaw by 30 degrees, so the offset compared below isn't the starting one.
    c.mouse(60, 0);
    Vec3 before = c.g.find("/Orbit")->position() - Vec3(-20, 4, 5);
    o->cameraCraneTruck = true;
    c.g.frames(1);
    // Offsets from the two pivots are compared, not positions: equal offsets mean that yaw, pitch
    // and distance all survived the switch, and that nothing is smoothed over several frames.
    Vec3 after = c.g.find("/Orbit")->position() - Vec3(10, 2, 0);
    EXPECT_NEAR(distance(before, after), 0, 1e-3);
}

TEST(OrbitCamera, ExFreezesOnRightShiftAndOrbitsItsTarget) {
    CamGame c;
    auto* ex = c.g.get<CameraOrbitEx>("/Ex");
    // The scene names no target for this camera, so it is set before the frame whose position is
    // checked.
    ex->target_Car = c.g.find("/TruckPivot");
    tap(c.g, Key::RightShift);
    EXPECT_FLOAT_EQ(ex->xSpeed, 0);
    // The lock seen here was taken by another camera of the scene; freezing this one doesn't
    // release it.
    EXPECT_TRUE(Input::pointerLocked()) << "the stand-alone camera leaves the pointer alone";
    c.g.frames(1);
    EXPECT_FLOAT_EQ(ex->xSpeed, 250);
    EXPECT_NEAR(distance(c.g.find("/Ex")->position(), orbitPosition(0, 0, 6, {10, 2, 0})), 0, 1e-3);
}

TEST(ChaseCamera, QuarterTurnsBlockKeysAndDragsReplaceOrQueue) {
    CamGame c;
    auto* r = c.chase();
    Node* target = c.g.find("/Target");
    auto yaw = [&] { return target->eulerAngles().y; };
    tap(c.g, Key::Q); // clockwise seen from above
    EXPECT_TRUE(fieldOf<bool>(r, "_swipe"));
    // The tap has run the first step of the turn, so 49 more frames make 50.
    c.g.frames(49);
    // targetAngle is what is left of the turn and moves towards 0 by one degree a frame: -90 + 50
    // is -40. The target's yaw has gone from 10 to 60 meanwhile.
    EXPECT_FLOAT_EQ(fieldOf<float>(r, "targetAngle"), -40);
    EXPECT_NEAR(deltaAngle(yaw(), 60), 0, 1e-2);
    tap(c.g, Key::E); // ignored during a turn
    // The tap itself costs a frame, so the turn advances one more degree, to a yaw of 61, and
    // nothing is added for E.
    EXPECT_FLOAT_EQ(fieldOf<float>(r, "targetAngle"), -39);
    // A rightward drag replaces the pending turn: 90 the other way from where it stands.
    r->beginDrag(PointerEvent{0, {}, {12, 0}, {}});
    // The remaining -39 is dropped, not added: a sum would give 51.
    EXPECT_FLOAT_EQ(fieldOf<float>(r, "targetAngle"), 90);
    c.g.frames(90);
    // Where the drag caught the target: 10 + 51 steps. The new turn ends at 61 - 90, which is -29.
    float stood = 61;
    EXPECT_NEAR(deltaAngle(yaw(), stood - 90), 0, 1e-2);
    EXPECT_TRUE(fieldOf<bool>(r, "_swipe")) << "idle only in the frame after the last step";
    c.g.frames(1);
    EXPECT_FALSE(fieldOf<bool>(r, "_swipe"));
    // Two leftward drags in quick succession queue half a turn.
    r->beginDrag(PointerEvent{0, {}, {-5, 0}, {}});
    r->beginDrag(PointerEvent{0, {}, {-5, 0}, {}});
    // Here the second drag adds to the first: -90 - 90.
    EXPECT_FLOAT_EQ(fieldOf<float>(r, "targetAngle"), -180);
    // 180 steps of one degree and one more frame for _swipe to clear. The yaw ends at -29 + 180,
    // which is 151.
    c.g.frames(181);
    EXPECT_NEAR(deltaAngle(yaw(), stood - 90 + 180), 0, 1e-2);
    EXPECT_FALSE(fieldOf<bool>(r, "_swipe"));
}

TEST(ChaseCamera, FollowsFromBehindAndAims) {
    CamGame c;
    c.g.frames(1);
    Node* cam = c.g.find("/Chase");
    // Distance smoothing time 0 jumps: the camera stands 20 behind on the heading it has turned to.
    Vec3 flat = cam->position() - c.g.find("/Target")->position();
    // Height is left out because the 20 units are measured on the ground plane.
    flat.y = 0;
    EXPECT_NEAR(flat.length(), 20, 1e-2);
    EXPECT_GT(dot(cam->forward(), c.g.find("/Target")->position() - cam->position()), 0);
}

} // namespace
} // namespace ly::test
