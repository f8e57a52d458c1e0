// Loads: reach by the hook's tag, attaching and detaching by key and by touch, the slings.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "crane/Props.h"
#include "platform/FixedJoint.h"
#include "platform/KeyController.h"
#include "platform/LineRenderer.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/ui/Image.h"
#include "support/Headless.h"

using namespace ly;
using namespace ly::test;
using nlohmann::json;

namespace {
// Builds a small scene in JSON, with two loads side by side under one hook, and checks when a load
// can be attached, what holds it and how it is let go. The tests move the hook, tap the capture
// key or call bagla and kes as a touch would, then run frames, since joints, slings and icons are
// checked after the engine has stepped. Reach comes from a trigger box above each load; the key
// obeys it, while the direct calls work outside it up to a distance limit.
json load(const std::string& name, float x) {
    json props = {{"type", "Props"}, {"keyControllerScript", "/Keys"}, {"imageHook", "/Ui/Icon" + name},
                  {"hookCraneR", "/Hook"}, {"pointHook", "/" + name + "/Slings"}, {"pointHookCargo", "/" + name + "/Top"},
                  {"pointCargo1", "/" + name + "/C1"}, {"pointCargo2", "/" + name + "/C2"},
                  {"pointCargo3", "/" + name + "/C3"}, {"pointCargo4", "/" + name + "/C4"}, {"matLineRen", "materials/cable.json"},
                  {"butonac", "/Ui/Attach" + name}};
    json kids = json::array({{{"name", "Slings"}}, {{"name", "Top"}, {"position", {0, 2, 0}}}});
    // The four corners in order round the load, which become C1 to C4; the sling check relies on
    // this numbering.
    const float c[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    for (int i = 0; i < 4; ++i)
        kids.push_back({{"name", "C" + std::to_string(i + 1)}, {"position", {c[i][0], 1, c[i][1]}}});
    // The load's centre is at y 0.5 and the trigger's is 1.5 above it, 3 high, so reach spans y
    // 0.5 to 3.5. Gravity is off because the scene has no floor to rest on.
    return {{"name", name}, {"position", {x, 0.5, 0}},
            {"components", json::array({{{"type", "RigidBody"}, {"mass", 100}, {"useGravity", false}},
                                        {{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
                                        {{"type", "BoxCollider"}, {"isTrigger", true},
                                         {"size", {1.4, 3, 1.4}}, {"center", {0, 1.5, 0}}},
                                        props})},
            {"children", kids}};
}

json scene(const std::string& hookTag = "Hook") {
    json ui = json::array();
    for (const char* n : {"A", "B"}) {
        // The icon is hidden by disabling its Image while its node stays active; the attach button
        // below is hidden by making the whole node inactive. That is why iconShown and buttonShown
        // ask different questions.
        ui.push_back({{"name", std::string("Icon") + n},
                      {"components", json::array({{{"type", "UiRect"}}, {{"type", "Image"}, {"enabled", false}}})}});
        ui.push_back({{"name", std::string("Attach") + n}, {"active", false},
                      {"components", json::array({{{"type", "UiRect"}}, {{"type", "Image"}}})}});
    }
    // At x -0.6 and 0.6 the 1.4 wide triggers cover -1.3 to 0.1 and -0.1 to 1.3, so a hook at x 0
    // is in both, while the solid boxes stay 0.2 apart. The hook is kinematic: it goes where the
    // test puts it and is not dragged by the loads.
    return {{"objects",
             json::array({{{"name", "Keys"}, {"components", json::array({{{"type", "KeyController"}}})}},
                          {{"name", "Ui"}, {"children", ui}},
                          load("A", -0.6f), load("B", 0.6f),
                          {{"name", "Hook"}, {"tag", hookTag}, {"position", {0, 8, 0}},
                           {"components", json::array({{{"type", "RigidBody"}, {"isKinematic", true}},
                                                       {{"type", "BoxCollider"}, {"size", {0.3, 0.3, 0.3}}}})}}})}};
}

struct LoadRig {
    explicit LoadRig(const std::string& tag = "Hook") { game.load(scene(tag)); game.frames(2, 0.02f); }
    HeadlessGame game;
    Props* props(const char* n = "A") { return game.get<Props>(std::string("/") + n); }
    bool iconShown(const char* n = "A") { return game.get<Image>(std::string("/Ui/Icon") + n)->enabled(); }
    bool buttonShown(const char* n = "A") { return game.find(std::string("/Ui/Attach") + n)->activeSelf(); }
    FixedJoint* joint(const char* n = "A") { return game.get<FixedJoint>(std::string("/") + n); }
    LineRenderer* slings(const char* n = "A") { return game.get<LineRenderer>(std::string("/") + n + "/Slings"); }
    bool onKey(const char* n = "A") {
        Props* p = props(n);
        // Read through the type's field table by name, with an unchecked cast: the string must
        // match the registered name and the field must stay a bool.
        return *static_cast<bool*>(p->type()->findField("onKey")->addr(p));
    }
    void moveHook(float y) {
        game.find("/Hook")->setPosition({0, y, 0});
        // The reach flags follow from physics contacts, so frames must run before a test reads
        // them.
        game.frames(3, 0.02f);
    }
    // Exactly one frame runs with the key down. The release is handed in after it, so no frame has
    // yet seen the key up when this returns.
    void tapCapture() {
        Key k = game.get<KeyController>("/Keys")->cargoCapture;
        game.engine().input().keyDown(k);
        game.frames(1, 0.02f);
        game.engine().input().keyUp(k);
    }
};
} // namespace

TEST(CraneLoads, ReachFollowsTheHookTagOnly) {
    for (const char* tag : {"Hook", "Other"}) {
        SCOPED_TRACE(tag);
        LoadRig rig(tag);
        bool hook = std::string(tag) == "Hook";
        rig.moveHook(2.5f); // inside both loads' reach
        EXPECT_EQ(rig.onKey(), hook);
        EXPECT_EQ(rig.iconShown(), hook);
        EXPECT_EQ(rig.buttonShown(), hook);
        // At y 8 the hook is well above the trigger's top at 3.5.
        rig.moveHook(8);
        EXPECT_FALSE(rig.onKey());
        EXPECT_FALSE(rig.iconShown());
        EXPECT_FALSE(rig.buttonShown());
    }
}

TEST(CraneLoads, KeyNeedsReachForAttachAndDetach) {
    LoadRig rig;
    rig.tapCapture(); // the hook is far away: nothing happens
    EXPECT_EQ(rig.joint(), nullptr);
    // True means the load is free and the next capture would attach it; false means it is held.
    EXPECT_TRUE(rig.props()->cargoCapture_Bool);
    rig.props()->bagla(); // attached by touch from afar...
    rig.tapCapture();     // ...and out of reach the key cannot let it go
    EXPECT_NE(rig.joint(), nullptr);
    rig.props()->kes();
    // The let-go gets a frame to take effect, so the next part starts with a free load.
    rig.game.frames(1, 0.02f);

    rig.moveHook(2.5f);
    rig.tapCapture(); // one press attaches every free load in reach
    for (const char* n : {"A", "B"}) {
        ASSERT_NE(rig.joint(n), nullptr) << n;
        EXPECT_EQ(rig.joint(n)->connectedBody.get(), rig.game.get<RigidBody>("/Hook"));
        EXPECT_FALSE(rig.props(n)->cargoCapture_Bool);
        EXPECT_FALSE(rig.iconShown(n));
        EXPECT_FALSE(rig.buttonShown(n));
        EXPECT_EQ(rig.slings(n), nullptr) << "slings appear the frame after the attach";
    }
    rig.game.frames(1, 0.02f);
    ASSERT_NE(rig.slings(), nullptr);
    LineRenderer* s = rig.slings();
    // Four slings of two points each in one line: even points return to the top and odd ones go to
    // a corner, so i = 2 checks point 4 against Top and point 5 against C3.
    ASSERT_EQ(s->positionCount(), 8);
    Vec3 top = rig.game.find("/A/Top")->position();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->getPosition(2 * i), top);
        EXPECT_EQ(s->getPosition(2 * i + 1), rig.game.find("/A/C" + std::to_string(i + 1))->position());
    }
    EXPECT_FLOAT_EQ(s->startWidth, 0.015f);
    EXPECT_FLOAT_EQ(s->endWidth, 0.015f);
    EXPECT_EQ(s->material.path, "materials/cable.json");

    // The loads travel with the hook, so it stays in reach; the next press lets both go, and
    // the slings drawn in that frame are gone after it.
    rig.moveHook(4);
    // The hook rose from 2.5 to 4, so the load must rise by the same 1.5, from 0.5 to 2.0; the
    // margin allows for give in the joint.
    EXPECT_NEAR(rig.game.find("/A")->position().y, 2.0f, 0.1f);
    rig.tapCapture();
    for (const char* n : {"A", "B"}) {
        EXPECT_EQ(rig.joint(n), nullptr) << n;
        EXPECT_EQ(rig.slings(n), nullptr) << n;
        EXPECT_TRUE(rig.props(n)->cargoCapture_Bool) << n;
    }
}

// A touch from across the yard cannot weld a load to the hook: the physics cannot hold it, and
// the crane would be flung.
TEST(CraneLoads, AnAttachBeyondAnySlingIsRefused) {
    LoadRig rig;
    // The load's centre is at 0.5, so the gap is 37 m, the figure in the joint's message below.
    // The 7.5 m gap of the default scene is still accepted.
    rig.game.find("/Hook")->setPosition({0, 37.5f, 0});
    rig.game.frames(1, 0.02f);
    rig.props()->bagla();
    rig.game.frames(5, 0.02f);
    EXPECT_EQ(rig.joint(), nullptr);
    EXPECT_TRUE(rig.props()->cargoCapture_Bool);
    EXPECT_EQ(rig.slings(), nullptr);
    // Kept as a reference, so lines logged later in this test are seen by the count at its end.
    auto& log = rig.game.engine().logLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Props on /A: the hook is out of reach; not attached"), log.end());
    EXPECT_NEAR(rig.game.find("/A")->position().y, 0.5f, 0.05f) << "the load stays where it was";

    // A fixed joint made in data across the same gap waits, said once, and holds nothing.
    auto* joint = rig.game.find("/A")->addComponent<FixedJoint>();
    // Set on the joint directly, bypassing Props, so here the joint itself has to refuse the gap.
    joint->connectedBody = rig.game.get<RigidBody>("/Hook");
    // Twenty frames give a message repeated on each step the chance to show up as a count above 1.
    rig.game.frames(20, 0.02f);
    int said = 0;
    for (auto& l : log) said += l.find("FixedJoint on /A: /Hook is 37 m away") == 0;
    EXPECT_EQ(said, 1);
    EXPECT_NEAR(rig.game.find("/A")->position().y, 0.5f, 0.05f);
}

TEST(CraneLoads, TouchAttachAndDetachAreUnconditional) {
    LoadRig rig; // the hook is far away
    rig.props()->bagla();
    rig.props()->bagla(); // a repeated attach keeps one joint
    rig.game.frames(1, 0.02f);
    // Counts all joints on the node, because fetching a single one would not reveal a duplicate.
    EXPECT_EQ(rig.game.find("/A")->getComponents<FixedJoint>().size(), 1u);
    EXPECT_FALSE(rig.props()->cargoCapture_Bool);
    EXPECT_NE(rig.slings(), nullptr);
    rig.props()->kes();
    rig.game.frames(1, 0.02f);
    EXPECT_EQ(rig.joint(), nullptr);
    EXPECT_EQ(rig.slings(), nullptr);
    EXPECT_TRUE(rig.props()->cargoCapture_Bool);
}
