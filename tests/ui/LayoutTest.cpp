/*
 * Loads small scenes of UiRect elements from text and checks where the layout puts them, in canvas
 * pixels with y pointing up. The first test works out corners from anchors, pivot, position and
 * size; the others move nodes, widen the canvas or change one input and compare the result with a
 * fresh layout. Changes to a node, a field or the canvas get a frame before the results are read,
 * while UiRect::setPosition() is read back at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/BackendAccess.h"
#include "engine/ui/UiLayout.h"
#include "platform/Node.h"
#include "platform/ui/UiRect.h"
#include "support/Headless.h"
#include "ui/UiProbe.h"

using namespace ly;
using namespace ly::test;

namespace {

struct LayoutFixture : ::testing::Test {
    HeadlessGame game;
    // The canvas size is static and outlives the game, so a test that widens it must not pass that
    // on to the next one.
    ~LayoutFixture() override { UiLayout::setCanvasSize({1280, 720}); }
    UiRect* rect(const std::string& path) { return game.get<UiRect>(path); }
};

void expectNear(Vec2 a, Vec2 b, const std::string& what) {
    // Positions are sums of floats, so a thousandth of a pixel of rounding is let through.
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

} // namespace

TEST_F(LayoutFixture, AnchorsPivotAndSizePlaceTheRectangle) {
    loadText(game, R"({ "objects": [
      { "name": "Abs", "components": [ { "type": "UiRect", "pivot": [0, 0], "position": [10, 20], "size": [30, 40] } ] },
      { "name": "Centred", "components": [ { "type": "UiRect", "position": [640, 360], "size": [100, 50] } ] },
      { "name": "Right", "components": [ { "type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0],
          "pivot": [1, 0], "position": [-40, 40], "size": [120, 160] } ] },
      { "name": "Placed", "position": [300, 200, 0], "components": [ { "type": "UiRect", "size": [20, 20] } ] },
      { "name": "Both", "position": [300, 200, 0], "components": [ { "type": "UiRect", "position": [50, 60], "size": [20, 20] } ] },
      { "name": "Stretch", "components": [ { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "pivot": [0.5, 0.5], "size": [-20, -20] } ] },
      { "name": "Panel", "components": [ { "type": "UiRect", "pivot": [0, 0], "position": [100, 100], "size": [400, 200] } ],
        "children": [
          { "name": "Arrow", "components": [ { "type": "UiRect", "position": [113.6892, 39.8], "size": [10, 10] } ] },
          { "name": "Top", "components": [ { "type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1],
              "pivot": [0.5, 1], "size": [0, 30] } ] } ] } ] })");
    struct Case { const char* path; Vec2 bottomLeft, topRight; };
    // The position is measured from the anchor point to the pivot. Right: the pivot is at x = 1280
    // - 40 = 1240 and, being the right edge, leaves the box running from 1120 to 1240. Stretch:
    // the size is added to the span between the anchors, so the width is 1280 - 20 = 1260, from 10
    // to 1270. Top: it spans the panel's 400 pixels and hangs 30 down from the panel's top edge at
    // 300.
    const Case cases[] = {
        {"/Abs", {10, 20}, {40, 60}},
        {"/Centred", {590, 335}, {690, 385}},
        {"/Right", {1280 - 40 - 120, 40}, {1280 - 40, 200}},
        {"/Placed", {290, 190}, {310, 210}}, // no position of its own: where the node was put
        {"/Both", {40, 50}, {60, 70}},       // the rect's position wins
        {"/Stretch", {10, 10}, {1270, 710}},
        {"/Panel/Arrow", {100 + 113.6892f - 5, 100 + 39.8f - 5}, {100 + 113.6892f + 5, 100 + 39.8f + 5}},
        {"/Panel/Top", {100, 270}, {500, 300}},
    };
    for (auto& c : cases) {
        // Two opposite corners are enough here, as nothing in this scene is turned.
        auto corners = rect(c.path)->worldCorners();
        expectNear(corners[0], c.bottomLeft, std::string(c.path) + " bottom left");
        expectNear(corners[2], c.topRight, std::string(c.path) + " top right");
    }
    // The node carries the layout: its world position is the pivot in canvas pixels.
    Vec3 p = game.find("/Panel/Arrow")->position();
    expectNear({p.x, p.y}, {213.6892f, 139.8f}, "arrow pivot");
}

TEST_F(LayoutFixture, MovingTheNodeMovesTheElementAndRotationTurnsIt) {
    loadText(game, R"({ "objects": [
      { "name": "Ind", "components": [ { "type": "UiRect", "position": [200, 200], "size": [100, 20] } ] } ] })");
    Node* n = game.find("/Ind");
    UiRect* r = rect("/Ind");
    n->setPosition({300, 100, 0}); // as a panel script places an indicator
    // The rect takes over the node's new place during the frame, so its position is read only
    // afterwards.
    game.frames(1);
    expectNear(r->position, {300, 100}, "position follows the node");
    expectNear(r->centre(), {300, 100}, "centre");
    // The 100 by 20 box about (300, 100) covers x 250 to 350 and y 90 to 110.
    EXPECT_TRUE(r->containsPoint({345, 105}));
    EXPECT_FALSE(r->containsPoint({300, 140}));

    n->setRotation(Quat::euler(0, 0, 90)); // a quarter turn about the screen normal
    game.frames(1);
    // Turned about its pivot, the box now covers x 290 to 310 and y 50 to 150, so the two points
    // swap their answers.
    EXPECT_FALSE(r->containsPoint({345, 105}));
    EXPECT_TRUE(r->containsPoint({305, 140}));
    auto c = r->worldCorners(); // counter-clockwise: the bottom-left corner goes to the bottom right
    // The corner was at (-50, -10) from the pivot; a quarter turn makes that (10, -50), which
    // gives (310, 50).
    expectNear(c[0], {310, 50}, "turned bottom left");

    r->setPosition({50, 60}); // and the rect moves the node at once
    Vec3 p = n->position();
    expectNear({p.x, p.y}, {50, 60}, "node follows the rect");
}

TEST_F(LayoutFixture, EdgeAnchoredElementsFollowTheCanvasSize) {
    loadText(game, R"({ "objects": [
      { "name": "Right", "components": [ { "type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0],
          "pivot": [1, 0], "position": [-10, 10], "size": [100, 100] } ] },
      { "name": "Left", "components": [ { "type": "UiRect", "pivot": [0, 0], "position": [10, 10], "size": [100, 100] } ] } ] })");
    UiLayout::setCanvasSize({1600, 720}); // a wide phone: the canvas grows sideways
    game.frames(1);
    // The right edge is anchored to the canvas: 1600 - 10 = 1590, where 1280 would give 1270. The
    // top is 10 + 100.
    expectNear(rect("/Right")->worldCorners()[2], {1590, 110}, "right edge");
    expectNear(rect("/Left")->worldCorners()[0], {10, 10}, "left stays");
}

// A frame checks every shown rect against what it was laid out from: whatever input changes,
// written straight into a field or not, the frame leaves every rect as a fresh layout would.
TEST_F(LayoutFixture, AFrameLaysOutAgainWhateverInputChanged) {
    struct Case {
        const char* what;
        std::function<void(UiRect& panel, UiRect& arrow)> change;
    };
    // The first case changes nothing, so it shows that an idle frame also agrees with a fresh
    // layout. Minus zero equals zero in a comparison but has other bits; whichever way the change
    // check sees it, the layout must come out the same.
    const Case cases[] = {
        {"nothing", [](UiRect&, UiRect&) {}},
        {"anchors", [](UiRect&, UiRect& a) { a.anchorMin = {0.5f, 0}; a.anchorMax = {1, 0.5f}; }},
        {"pivot", [](UiRect&, UiRect& a) { a.pivot = {0, 1}; }},
        {"position", [](UiRect&, UiRect& a) { a.position.y += 7; }},
        {"size", [](UiRect&, UiRect& a) { a.size.x = 33; }},
        {"alpha", [](UiRect&, UiRect& a) { a.alpha = 0.25f; }},
        {"parent's size", [](UiRect& p, UiRect&) { p.size = {200, 300}; }},
        {"parent's alpha", [](UiRect& p, UiRect&) { p.alpha = 0.5f; }},
        {"node moved", [](UiRect&, UiRect& a) { a.node().setLocalPosition({5, 6, 0}); }},
        {"canvas", [](UiRect&, UiRect&) { UiLayout::setCanvasSize({1600, 720}); }},
        {"zero turned to minus zero", [](UiRect&, UiRect& a) { a.position.x = -0.0f; }},
    };
    for (const Case& c : cases) {
        // The canvas case leaves 1600 behind, and the fixture resets the size only when the whole
        // test ends.
        UiLayout::setCanvasSize({1280, 720});
        // The panel is as wide as the canvas less 400, and the arrow as half the panel plus 10:
        // 880 and 450 at first, 1200 and 610 on the wide canvas. A change to the canvas or the
        // panel therefore has to reach the child too.
        loadText(game, R"({ "objects": [
          { "name": "Panel", "components": [ { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0],
              "pivot": [0, 0], "position": [100, 100], "size": [-400, 200] } ],
            "children": [ { "name": "Arrow", "components": [ { "type": "UiRect", "anchorMin": [0, 1],
              "anchorMax": [0.5, 1], "size": [10, 10] } ] } ] } ] })");
        // Lets the scene be laid out before the change, so the next frame has to notice it rather
        // than lay out for the first time.
        game.frames(2);
        UiRect* panel = rect("/Panel");
        UiRect* arrow = rect("/Panel/Arrow");
        c.change(*panel, *arrow);
        game.frames(1);
        // The panel goes first, because the arrow is laid out from its parent's box.
        for (UiRect* r : {panel, arrow}) {
            // Copies what the frame left before layOut() writes new values over it.
            UiBox box = r->lastBox();
            Vec3 at = r->node().localPosition();
            float alpha = BackendAccess::alphaInHierarchy(*r);
            UiLayout::layOut(*r, true);
            expectNear(box.min, r->lastBox().min, std::string(c.what) + ": box corner");
            expectNear(box.size, r->lastBox().size, std::string(c.what) + ": box size");
            expectNear({at.x, at.y}, {r->node().localPosition().x, r->node().localPosition().y},
                       std::string(c.what) + ": node");
            EXPECT_EQ(alpha, BackendAccess::alphaInHierarchy(*r)) << c.what;
            EXPECT_TRUE(UiLayout::upToDate(*r, UiLayout::parentOf(*r))) << c.what;
        }
    }
}
