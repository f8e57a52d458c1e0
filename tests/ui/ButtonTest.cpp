/*
 * Loads small scenes with one button bound to a UiProbe, touches the button with a pointer and
 * reads the probe's journal to see which operations ran, with which arguments and in what order.
 * buttonScene() builds the scene from the binding fields under test, and tap() plays a press and a
 * release over two frames. The last test stops at loading, where a wrong binding has to be
 * reported.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "support/Headless.h"
#include "ui/UiProbe.h"

using namespace ly;
using namespace ly::test;

namespace {

// A behaviour to call and a button bound to it with the given fields.
nlohmann::json buttonScene(nlohmann::json button) {
    button["type"] = "Button";
    button["target"] = "/Logic";
    auto doc = nlohmann::json::parse(R"({ "objects": [
      { "name": "Logic", "components": [ { "type": "UiProbe", "label": "Logic" } ] },
      { "name": "Btn", "components": [ { "type": "UiRect", "position": [200, 200], "size": [100, 60] },
          { "type": "Image" } ] } ] })");
    // Index 1 is Btn in the text above; if the objects changed places, the button would land on
    // Logic.
    doc["objects"][1]["components"].push_back(button);
    return doc;
}

struct ButtonFixture : ::testing::Test {
    ButtonFixture() { registerUiTestTypes(); }
    // Clears the journal first, so the result holds the calls of this tap alone. Press and release
    // each get their own frame, and the journal is returned as a copy that the next tap cannot
    // change.
    std::vector<std::string> tap(Vec2 down, Vec2 up) {
        UiProbe::journal().clear();
        game.engine().input().pointerDown(0, down);
        game.frames(1);
        game.engine().input().pointerUp(0, up);
        game.frames(1);
        return UiProbe::journal();
    }
    HeadlessGame game;
};

} // namespace

TEST_F(ButtonFixture, BoundOperationsAreCalledWithTheirArguments) {
    // Arguments are written as text in the scene and reach the operation in its own type: "0.5"
    // arrives as a number and is journalled as 0.500000.
    struct Case { const char* call; const char* arg; const char* expect; };
    const Case cases[] = {
        {"UiProbe.hold", "", "Logic:hold"},
        {"UiProbe.say", "Play", "Logic:say Play"},
        {"say", "TimeMode", "Logic:say TimeMode"}, // without the type: the first component having it
        {"UiProbe.flag", "true", "Logic:flag true"},
        {"UiProbe.flag", "false", "Logic:flag false"},
        {"UiProbe.count", "3", "Logic:count 3"},
        {"UiProbe.amount", "0.5", "Logic:amount 0.500000"},
    };
    for (auto& c : cases) {
        game.load(buttonScene({{"onClick", c.call}, {"onClickArg", c.arg}}));
        game.frames(1);
        // The release lies ten units away from the press on each axis, and must still count as a
        // click.
        EXPECT_EQ(tap({200, 200}, {210, 190}), std::vector<std::string>{c.expect}) << c.call << " " << c.arg;
    }
}

TEST_F(ButtonFixture, PressReleaseAndClickFireAtTheirMoments) {
    game.load(buttonScene({{"onPress", "UiProbe.say"}, {"onPressArg", "down"},
                           {"onRelease", "UiProbe.say"}, {"onReleaseArg", "up"},
                           {"onClick", "UiProbe.say"}, {"onClickArg", "click"}}));
    game.frames(1);
    auto* b = game.get<Button>("/Btn");
    int codeClicks = 0;
    // A handler added in code runs beside the scene's bindings and has to follow the same rules
    // for what is a click.
    b->clicked.add(b, [&] { ++codeClicks; });
    EXPECT_EQ(tap({200, 200}, {200, 200}), (std::vector<std::string>{"Logic:say down", "Logic:say up", "Logic:say click"}));
    EXPECT_EQ(codeClicks, 1);
    // Let go away from the button: released, but no click.
    EXPECT_EQ(tap({200, 200}, {600, 600}), (std::vector<std::string>{"Logic:say down", "Logic:say up"}));
    EXPECT_EQ(codeClicks, 1);
    // Not interactable: the button still takes the press, but calls nothing.
    b->interactable = false;
    // An empty journal shows that press and release are silenced as well, not just the click.
    EXPECT_EQ(tap({200, 200}, {200, 200}), std::vector<std::string>{});
}

TEST_F(ButtonFixture, AButtonHiddenWhileHeldLetsGo) {
    game.load(buttonScene({{"onPress", "UiProbe.say"}, {"onPressArg", "down"},
                           {"onRelease", "UiProbe.say"}, {"onReleaseArg", "up"}}));
    game.frames(1);
    UiProbe::journal().clear();
    game.engine().input().pointerDown(0, {200, 200});
    game.frames(1);
    EXPECT_TRUE(game.get<Button>("/Btn")->isHeld());
    // Hidden before the pointer goes up, so the release has to come from the hiding itself. The
    // later pointerUp and the showing again must not add a second one.
    game.find("/Btn")->setActive(false); // e.g. the attach button hidden once the load is attached
    game.engine().input().pointerUp(0, {200, 200});
    game.frames(1);
    game.find("/Btn")->setActive(true);
    game.frames(1);
    EXPECT_EQ(UiProbe::journal(), (std::vector<std::string>{"Logic:say down", "Logic:say up"}));
    EXPECT_FALSE(game.get<Button>("/Btn")->isHeld());
}

TEST_F(ButtonFixture, ABindingToAMissingOperationIsALoadingError) {
    std::vector<std::string> errors;
    // The two bindings fail differently: the first names an existing component without such an
    // operation, the second a component that Logic does not have. Both must be reported by the
    // same load.
    auto doc = buttonScene({{"onPress", "UiProbe.nothing"}, {"onClick", "Missing.say"}});
    EXPECT_FALSE(game.engine().loadSceneJson(doc, "bad", &errors, "bad.json"));
    std::string all;
    for (auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find("/Btn [Button].onPress: no public operation \"UiProbe.nothing\" on /Logic"), std::string::npos) << all;
    EXPECT_NE(all.find("[Button].onClick: no public operation \"Missing.say\""), std::string::npos) << all;
}
