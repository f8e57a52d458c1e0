// Cameras stay clear of solid things: the orbit and the chase camera are pulled in along their
// view ray before a wall or the ground, but look through the machine they follow; the cabin view
// can turn with the cabin; the hook camera hangs under the boom head looking down.
#include <gtest/gtest.h>

#include "cameras/CamCabine.h"
#include "cameras/CameraOrbitCar.h"
#include "cameras/HookCamera.h"
#include "cameras/Rotate90Degrees.h"
#include "platform/Camera.h"
#include "platform/Node.h"
#include "vehicles/Probe.h"

namespace ly::test {
namespace {

// A machine at the origin whose body hides the pivot, and a camera 10 m behind it (-Z).
nlohmann::json viewScene(nlohmann::json extra, float pitch = 0) {
    nlohmann::json objects = {
        {{"name", "Keys"}, {"components", {{{"type", "KeyController"}}}}},
        {{"name", "Machine"},
         {"position", {0, 2, 0}},
         {"components", {{{"type", "RigidBody"}, {"isKinematic", true}}, {{"type", "BoxCollider"}, {"size", {3, 3, 3}}}}},
         {"children", {{{"name", "Pivot"}}}}},
        {{"name", "Orbit"},
         {"components",
          {{{"type", "CameraOrbitCar"}, {"keyControllerScript", "/Keys"}, {"craneCam", "/Machine/Pivot"},
            {"distance", 10}, {"y", pitch}}}}}};
    for (auto& o : extra) objects.push_back(o);
    return {{"objects", objects}};
}

nlohmann::json wall(float z) {
    return {{"name", "Wall"}, {"position", {0, 2, z}}, {"components", {{{"type", "BoxCollider"}, {"size", {20, 10, 0.4}}}}}};
}

nlohmann::json ground() {
    return {{"name", "Ground"}, {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}, {"center", {0, -0.5, 0}}}}}};
}

TEST(ViewRay, OrbitCameraIsPulledInBeforeWallsAndGroundButNotItsOwnMachine) {
    struct Case {
        const char* name;
        nlohmann::json extra;
        float pitch;
        float distance; // expected camera distance from the pivot
    } cases[] = {
        {"clear view", nlohmann::json::array(), 0, 10},
        {"a wall 6 m behind: stops 0.3 short of its face", nlohmann::json::array({wall(-6)}), 0, 6 - 0.2f - 0.3f},
        {"looking up from below: the ground cuts the ray", nlohmann::json::array({ground()}), -30, 2 / 0.5f - 0.3f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame g;
        g.load(viewScene(c.extra, c.pitch));
        g.frames(3);
        Vec3 cam = g.find("/Orbit")->position();
        EXPECT_NEAR((cam - Vec3(0, 2, 0)).length(), c.distance, 0.05f);
        // Pulled in along the ray: the view direction does not change.
        Vec3 dir = (Vec3(0, 2, 0) - cam) * (1.0f / (cam - Vec3(0, 2, 0)).length());
        EXPECT_NEAR(dot(dir, g.find("/Orbit")->forward()), 1.0f, 1e-3f);
    }
}

TEST(ViewRay, ChaseCameraStopsBeforeAWallBehindItsTarget) {
    HeadlessGame g;
    g.load(nlohmann::json{{"objects",
                           {wall(-8),
                            {{"name", "Target"}, {"position", {0, 2, 0}}},
                            {{"name", "Chase"},
                             {"components",
                              {{{"type", "Rotate90Degrees"}, {"targetObject", "/Target"}, {"_camera", "/Chase"},
                                {"distance", 20}, {"height", 0}, {"heightDamping", 100}}}}}}}});
    g.frames(30);
    Vec3 cam = g.find("/Chase")->position();
    EXPECT_GT(cam.z, -8 + 0.2f) << "in front of the wall";
    EXPECT_NEAR(cam.z, -8 + 0.2f + 0.3f, 0.1f);
}

TEST(CabinView, TurnsWithTheCabinWhenAsked) {
    for (bool turn : {false, true}) {
        SCOPED_TRACE(turn);
        HeadlessGame g;
        g.load(nlohmann::json{{"objects",
                               {{{"name", "Keys"}, {"components", {{{"type", "KeyController"}}}}},
                                {{"name", "Seat"}, {"position", {0, 3, 0}}, {"rotation", {0, 40, 0}}},
                                {{"name", "View"},
                                 {"components",
                                  {{{"type", "CamCabine"}, {"keyControllerScript", "/Keys"}, {"cabina", "/Seat"},
                                    {"distance", -0.25}, {"x", 10}, {"turnWithCabin", turn}}}}}}}});
        g.frames(2);
        // The look's yaw is counted from the cabin's heading only when it turns with the cabin.
        EXPECT_NEAR(g.find("/View")->eulerAngles().y, turn ? 50 : 10, 1e-3f);
    }
}

TEST(HookCamera, HangsUnderTheBoomHeadLookingDownAndNarrowsWithTheDrop) {
    HeadlessGame g;
    g.load(nlohmann::json{
        {"objects",
         {{{"name", "Head"}, {"position", {3, 20, 4}}, {"rotation", {0, 90, 0}}},
          {{"name", "Hook"}, {"position", {3, 4, 4}}},
          {{"name", "HookView"},
           {"components",
            {{{"type", "Camera"}, {"enabled", false}, {"depth", 5}},
             {{"type", "HookCamera"}, {"boomHead", "/Head"}, {"hook", "/Hook"}, {"viewWidth", 8}}}}}}}});
    g.frames(1);
    auto* cam = g.get<Camera>("/HookView");
    EXPECT_FALSE(cam->enabled());
    tap(g, Key::X);
    g.frames(1);
    EXPECT_TRUE(cam->enabled()) << "the key switches it on";
    Node* view = g.find("/HookView");
    EXPECT_NEAR(view->position().y, 19.5f, 1e-3f);
    EXPECT_NEAR(dot(view->forward(), Vec3(0, -1, 0)), 1.0f, 1e-4f) << "straight down";
    EXPECT_NEAR(dot(view->up(), Vec3(1, 0, 0)), 1.0f, 1e-4f) << "the boom's heading at the top";
    float far = cam->fieldOfView;
    g.find("/Hook")->setPosition({3, 16, 4});
    g.frames(1);
    EXPECT_GT(cam->fieldOfView, far) << "a hook closer to the head takes a wider view";
    g.get<HookCamera>("/HookView")->Toggle();
    EXPECT_FALSE(cam->enabled());
}

} // namespace
} // namespace ly::test
