/*
 * Feeds raw pointer input to scenes of overlapping elements and checks who gets it. Input is
 * queued on the engine's InputState and reaches the elements when a frame runs; the UiProbe on an
 * element then writes its label, the event and the pointer's number to a shared journal, such as
 * "Wheel:press0". The tests cover an element keeping the pointer that pressed it, several fingers
 * at once, which element is hit, listeners owned by another node, and finding an element's centre
 * for scripted presses.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "platform/Node.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/Headless.h"
#include "ui/UiProbe.h"

using namespace ly;
using namespace ly::test;

namespace {

// A full-screen backdrop, then a pedal, a steering wheel and an overlapping pair, in scene order.
const char* kControls = R"({ "objects": [ { "name": "UI", "children": [
  { "name": "Back", "components": [ { "type": "UiRect", "position": [640, 360], "size": [1280, 720] },
      { "type": "Image", "color": "#202020" }, { "type": "UiProbe", "label": "Back" } ] },
  { "name": "Pedal", "components": [ { "type": "UiRect", "position": [100, 100], "size": [100, 100] },
      { "type": "Image" }, { "type": "UiProbe", "label": "Pedal" } ] },
  { "name": "Wheel", "components": [ { "type": "UiRect", "position": [1000, 200], "size": [200, 200] },
      { "type": "Image", "shape": "Ellipse" }, { "type": "UiProbe", "label": "Wheel" } ] },
  { "name": "Lower", "components": [ { "type": "UiRect", "position": [640, 500], "size": [100, 100] },
      { "type": "Image" }, { "type": "UiProbe", "label": "Lower" } ] },
  { "name": "Upper", "components": [ { "type": "UiRect", "position": [660, 500], "size": [100, 100] },
      { "type": "Image" }, { "type": "UiProbe", "label": "Upper" } ],
    "children": [ { "name": "Label", "components": [ { "type": "UiRect", "size": [60, 30] },
      { "type": "Text", "text": "Üst", "raycastTarget": true } ] } ] }
] } ] })";

// The test types are registered before the scene loads, since the scene names UiProbe. One frame
// then runs before any input, and the journal, which is shared between tests, starts out empty.
struct PointerFixture : ::testing::Test {
    PointerFixture() {
        registerUiTestTypes();
        loadText(game, kControls);
        game.frames(1);
        UiProbe::journal().clear();
    }
    InputState& in() { return game.engine().input(); }
    std::vector<std::string> frame() {
        // Cleared first, so the returned copy holds the events of this one frame only.
        UiProbe::journal().clear();
        game.frames(1);
        return UiProbe::journal();
    }
    using J = std::vector<std::string>;
    HeadlessGame game;
};

} // namespace

TEST_F(PointerFixture, PressDragAndReleaseGoToTheElementPressed) {
    // The wheel is an ellipse of radius 100 about (1000, 200), so this point is 50 from its
    // centre.
    in().pointerDown(0, {1000, 250});
    EXPECT_EQ(frame(), J{"Wheel:press0"});
    in().pointerMove(0, {1050, 260});
    EXPECT_EQ(frame(), J{"Wheel:drag0"});
    EXPECT_EQ(frame(), J{}) << "no drag while the pointer rests";
    // Dragged off the wheel and released over the pedal: the wheel still gets both.
    in().pointerMove(0, {100, 100});
    in().pointerUp(0, {100, 100});
    EXPECT_EQ(frame(), (J{"Wheel:drag0", "Wheel:release0"}));
    // A tap within one frame is a press and a release.
    in().pointerDown(0, {90, 110});
    in().pointerUp(0, {90, 110});
    EXPECT_EQ(frame(), (J{"Pedal:press0", "Pedal:release0"}));
    // A quick swipe within one frame presses where it went down, then drags and releases.
    in().pointerDown(0, {1000, 250});
    // This point is over the backdrop, yet the drag and the release stay with the wheel.
    in().pointerMove(0, {400, 600});
    in().pointerUp(0, {400, 600});
    EXPECT_EQ(frame(), (J{"Wheel:press0", "Wheel:drag0", "Wheel:release0"}));
}

TEST_F(PointerFixture, TwoFingersHoldTwoElementsAtOnce) {
    in().pointerDown(1, {100, 100}); // one finger on the pedal
    EXPECT_EQ(frame(), J{"Pedal:press1"});
    in().pointerDown(2, {1000, 290}); // another on the wheel rim, then turning it
    EXPECT_EQ(frame(), J{"Wheel:press2"});
    in().pointerMove(2, {1090, 200});
    in().pointerMove(1, {101, 100}); // the pedal finger wobbles
    // The moves were sent for finger 2 first, but the pedal's drag comes first: events are handed
    // out pointer by pointer, not in the order the moves arrived.
    EXPECT_EQ(frame(), (J{"Pedal:drag1", "Wheel:drag2"}));
    in().pointerUp(2, {1090, 200});
    EXPECT_EQ(frame(), J{"Wheel:release2"});
    EXPECT_EQ(frame(), J{}) << "the pedal is still held";
    in().pointerUp(1, {101, 100});
    EXPECT_EQ(frame(), J{"Pedal:release1"});
}

TEST_F(PointerFixture, HitTestingHonoursDrawOrderAndSkipsHiddenElements) {
    struct Case {
        const char* what;
        std::function<void(HeadlessGame&)> change;
        Vec2 at;
        const char* expect;
    };
    // Lower covers x 590 to 690 and Upper 610 to 710, both y 450 to 550, so (650, 500) is in both
    // and (600, 500) in Lower alone. Label is centred on Upper's bottom-left corner and covers 580
    // to 640 by 435 to 465, so (590, 440) hits only the label and the backdrop. The point (1095,
    // 295) is in the wheel's box but about 134 from its centre, beyond the radius of 100.
    const Case cases[] = {
        {"later element is on top", [](HeadlessGame&) {}, {650, 500}, "Upper:press0"},
        {"outside the top one", [](HeadlessGame&) {}, {600, 500}, "Lower:press0"},
        {"a label hands the press to its element", [](HeadlessGame&) {}, {590, 440}, "Upper:press0"},
        {"a label that catches nothing", [](HeadlessGame& g) { g.get<Text>("/UI/Upper/Label")->raycastTarget = false; }, {590, 440}, "Back:press0"},
        {"inactive node", [](HeadlessGame& g) { g.find("/UI/Upper")->setActive(false); }, {650, 500}, "Lower:press0"},
        {"disabled image", [](HeadlessGame& g) { g.get<Image>("/UI/Upper")->setEnabled(false); }, {650, 500}, "Lower:press0"},
        {"image that does not catch pointers", [](HeadlessGame& g) { g.get<Image>("/UI/Upper")->raycastTarget = false; }, {650, 500}, "Lower:press0"},
        {"faded-out branch", [](HeadlessGame& g) { g.get<UiRect>("/UI/Upper")->alpha = 0; }, {650, 500}, "Lower:press0"},
        {"transparent colour still catches", [](HeadlessGame& g) { g.get<Image>("/UI/Upper")->color.a = 0; }, {650, 500}, "Upper:press0"},
        {"ellipse corner misses the wheel", [](HeadlessGame&) {}, {1095, 295}, "Back:press0"},
        {"off every element but the backdrop", [](HeadlessGame&) {}, {400, 600}, "Back:press0"},
    };
    for (auto& c : cases) {
        // Loads the scene afresh, so that one case's change does not carry into the next.
        loadText(game, kControls);
        game.frames(1);
        c.change(game);
        in().pointerDown(0, c.at);
        // Released in the same frame, so pointer 0 is free again for the next case. Only the first
        // entry, the press, is compared.
        in().pointerUp(0, c.at);
        auto j = frame();
        ASSERT_FALSE(j.empty()) << c.what;
        EXPECT_EQ(j[0], c.expect) << c.what;
    }
}

TEST_F(PointerFixture, HandlerListTakesAnElementsPointersForABehaviourElsewhere) {
    Node* wheel = game.find("/UI/Pedal");
    Node* owner = World::createNode("Car");
    auto* probe = owner->addComponent<UiProbe>();
    probe->label = "Car";
    auto* h = wheel->getComponent<PointerHandlers>();
    ASSERT_EQ(h, nullptr);
    h = wheel->addComponent<PointerHandlers>();
    std::vector<Vec2> seen;
    // The probe is passed as the listener's owner: its life, not that of the pedal's node, decides
    // how long the listener stays.
    h->press.add(probe, [&](const PointerEvent& e) { seen.push_back(e.position); });
    h->release.add(probe, [&](const PointerEvent& e) { seen.push_back(e.position); });
    in().pointerDown(3, {110, 90});
    in().pointerUp(3, {120, 95});
    frame();
    ASSERT_EQ(seen.size(), 2u);
    // No move was sent, so this position came with the release itself.
    EXPECT_EQ(seen[1], (Vec2{120, 95}));
    // Once the listening behaviour is gone its listeners are dropped, not called.
    World::destroy(probe);
    game.frames(1);
    in().pointerDown(3, {110, 90});
    frame();
    EXPECT_EQ(seen.size(), 2u);
    // Read after a frame and one more press, so the list has had both chances to drop the
    // listener.
    EXPECT_EQ(h->press.size(), 0u);
}

TEST_F(PointerFixture, ScriptedPressUsesTheElementCentre) {
    Vec2 c;
    bool found = false;
    // Once a module has answered, the others are not asked, so c keeps the first answer.
    game.engine().forEachModule([&](Module& m) { found = found || m.elementCentre(*game.find("/UI/Wheel"), c); });
    ASSERT_TRUE(found);
    EXPECT_EQ(c, (Vec2{1000, 200}));
    game.find("/UI/Wheel")->setActive(false);
    // Must be reset: left at true, it would skip every module and the check below would test
    // nothing.
    found = false;
    game.engine().forEachModule([&](Module& m) { found = found || m.elementCentre(*game.find("/UI/Wheel"), c); });
    EXPECT_FALSE(found) << "a hidden element cannot be pressed";
}
