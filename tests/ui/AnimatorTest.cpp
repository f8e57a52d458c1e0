/*
 * Drives an Animator through its parameters, play() and fixed frame steps, then checks its state,
 * the values its clips give the child panels and the events they send. The fixture loads one menu
 * scene for each test; the probe's journal is static and outlives a game, so it is cleared after
 * loading. The last test needs no game and gives broken texts straight to the controller loader.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/AnimatorControllerLoader.h"
#include "platform/Node.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiRect.h"
#include "support/Headless.h"
#include "ui/UiProbe.h"

using namespace ly;
using namespace ly::test;

namespace {

const char* kMenu = R"({ "objects": [ { "name": "Menu",
  "components": [ { "type": "UiRect", "pivot": [0, 0], "size": [1280, 720] },
                  { "type": "Animator", "controller": "menu_panels.json" } ],
  "children": [
    { "name": "Main", "components": [ { "type": "UiRect", "position": [640, 360], "size": [400, 400] },
        { "type": "Image" }, { "type": "UiProbe", "label": "Main" } ] },
    { "name": "Play", "components": [ { "type": "UiRect", "size": [400, 400] }, { "type": "Image" } ] },
    { "name": "Settings", "components": [ { "type": "UiRect", "position": [640, 360], "size": [400, 400] },
        { "type": "Image" } ] } ] } ] })";

HeadlessOptions withPanels() {
    HeadlessOptions o;
    // The UI tests bring their own data folder, next to the general test data, in place of the
    // source tree's.
    o.dataDir = std::string(LIFTYARD_TEST_DATA) + "/../ui/data";
    return o;
}

struct AnimatorFixture : ::testing::Test {
    AnimatorFixture() : game(withPanels()) {
        // Must come before the scene is loaded, because the scene names the UiProbe type.
        registerUiTestTypes();
        loadText(game, kMenu);
        UiProbe::journal().clear();
    }
    Animator* anim() { return game.get<Animator>("/Menu"); }
    Vec2 playPos() { return game.get<UiRect>("/Menu/Play")->position; }
    HeadlessGame game;
};

} // namespace

TEST_F(AnimatorFixture, TheStateMachineFollowsItsParameters) {
    game.frames(1, 0.05f);
    EXPECT_EQ(anim()->currentState(), "Main");
    EXPECT_EQ(playPos().x, -400);

    anim()->setBool("Play", true); // the play button
    game.frames(5, 0.05f);         // the transition is taken in the first of these frames
    EXPECT_EQ(anim()->currentState(), "PlayOpen");
    // Five frames of 0.05 s make 0.25 s of a 0.5 s clip that moves the panel 1040 units, from -400
    // to 640, so x is -400 + 520 = 120. The frame that takes the transition already counts towards
    // the clip.
    EXPECT_NEAR(playPos().x, -400 + 1040 * 0.25f / 0.5f, 1e-3) << "halfway after 0.25 s";
    EXPECT_NEAR(game.get<UiRect>("/Menu/Main")->alpha, 0, 1e-6) << "the main panel has faded";
    EXPECT_EQ(UiProbe::journal(), std::vector<std::string>{});
    // This brings the state to 0.75 s, past the clip's end: the panel must hold its last position
    // and the event must not repeat.
    game.frames(10, 0.05f);
    EXPECT_NEAR(playPos().x, 640, 1e-3);
    EXPECT_EQ(UiProbe::journal(), std::vector<std::string>{"Main:say opened"}) << "the clip's event, once";

    anim()->setBool("Play", false); // the back button
    // The way back has no exit time, so a single frame restores the main state's position and
    // alpha.
    game.frames(1, 0.05f);
    EXPECT_EQ(anim()->currentState(), "Main");
    EXPECT_EQ(playPos().x, -400);
    EXPECT_EQ(game.get<UiRect>("/Menu/Main")->alpha, 1);
}

TEST_F(AnimatorFixture, ExitTimeWaitsForTheClipAndMenusRunWhileTimeIsFrozen) {
    game.frames(1, 0.05f);
    // The frames below still pass 0.05 s each; the menu's clip has to advance by that time and not
    // by the scaled one, which stands still.
    game.engine().time().timeScale = 0; // a paused game
    anim()->setBool("Settings", true);
    game.frames(2, 0.05f);
    EXPECT_EQ(anim()->currentState(), "SettingsOpen");
    EXPECT_NEAR(game.find("/Menu/Settings")->localScale().x, 0.5f, 1e-4);
    // Cleared 0.1 s into the clip. At 0.15 s the state must still hold, and by 0.25 s it must have
    // been left.
    anim()->setBool("Settings", false);
    game.frames(1, 0.05f);
    EXPECT_EQ(anim()->currentState(), "SettingsOpen") << "leaves only once the clip has played";
    game.frames(2, 0.05f);
    EXPECT_EQ(anim()->currentState(), "Main");
}

TEST_F(AnimatorFixture, PlayingTheRunningStateGoesOnFromWhereItIs) {
    game.frames(1, 0.1f);
    anim()->play("panel");
    game.frames(5, 0.1f);
    float t = anim()->stateTime();
    anim()->play("panel");
    // No frame runs between the two readings, so the times must be exactly equal; a restart would
    // have set the time back.
    EXPECT_EQ(anim()->stateTime(), t);
    EXPECT_NEAR(game.find("/Menu/Settings")->localEulerAngles().z, 45, 1e-3);
    anim()->play("nothing"); // unknown: stays, and says so
    EXPECT_EQ(anim()->currentState(), "panel");
    EXPECT_NE(game.engine().logLines().back().find("no state \"nothing\""), std::string::npos);
}

TEST(AnimatorControllerLoaderTest, BrokenControllersAreRefusedWithTheReason) {
    // The error is a fragment of the expected message, so the wording around it may change without
    // breaking the row.
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "B" } ] })", "unknown state \"B\""},
        {R"({ "states": [ { "name": "A", "clip": { "tracks": [ { "property": "colour" } ] } } ] })", "unknown property \"colour\""},
        {R"({ "parameters": { "Play": 1 } })", "must be true or false"},
        {R"({ "states": [ { "name": "A" } ], "defaultState": "B" })", "default state \"B\""},
        {R"({ "states": [ )", "parse"},
    };
    for (auto& c : cases) {
        std::string err;
        // A refusal is a null result together with a filled err; both are checked, so a controller
        // dropped without a reason fails too.
        EXPECT_EQ(AnimatorControllerLoader::parse(c.text, err), nullptr) << c.text;
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
}
