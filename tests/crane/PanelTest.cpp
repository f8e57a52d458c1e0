// The crane panel: clamps, colours, readouts, the all-zero flag and the visibility toggles.
#include <gtest/gtest.h>

#include "crane/CraneFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace ly;
using namespace ly::test;

namespace {
// Drives the crane panel by writing its fields and calling its methods directly, then reads the
// outcome from the texts and images that PanelRig finds by name under /Panel/. Each test builds
// its own rig, so no state passes between them. Changes to the all-zero flag are checked after a
// step, and the last test goes through held keys and the controller instead of direct calls.
struct PanelRig : CraneRig {
    Image* image(const char* n) { return game.get<Image>(std::string("/Panel/") + n); }
    Text* text(const char* n) { return game.get<Text>(std::string("/Panel/") + n); }
};
// Colours are compared exactly, so the blue of 2 matters: {0, 255, 0, 255} would not match.
const Color32 kGreen{0, 255, 2, 255}, kWhite{255, 255, 255, 255};
} // namespace

TEST(CranePanel, CountersClampAndColour) {
    struct Case { int meter1, meter2, shown1, shown2; };
    // The counters have separate ceilings, 1670 and 1720; 1721 is one past the second and must
    // read 1720.
    const Case cases[] = {{-5, -1, 0, 0}, {0, 0, 0, 0}, {7, 9, 7, 9}, {1670, 1720, 1670, 1720},
                          {5000, 1721, 1670, 1720}};
    PanelRig rig;
    InfoPanelCrane* p = rig.panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter1);
        p->meterArrowPos1 = c.meter1;
        p->meterArrowPos2 = c.meter2;
        p->InMeter();
        p->IndicatorCranePos1();
        p->IndicatorCranePos2();
        EXPECT_EQ(rig.text("TextPos1")->text, std::to_string(c.shown1));
        EXPECT_EQ(rig.text("TextPos2")->text, std::to_string(c.shown2));
        // The colour goes with the clamped value, not the one written: -5 reads 0 and is green.
        EXPECT_EQ(rig.image("Pos1")->color, c.shown1 ? kWhite : kGreen);
        EXPECT_EQ(rig.image("Pos2")->color, c.shown2 ? kWhite : kGreen);
    }
}

TEST(CranePanel, IndicatorsArePlacedBeforeTheClamp) {
    PanelRig rig;
    InfoPanelCrane* p = rig.panel();
    p->arrowPos1 = 250;
    p->IndicatorCranePos1();
    // The image sits at the raw 250 while the field ends at 208.3227, so after this call the two
    // differ.
    EXPECT_EQ(rig.node("/Panel/Pos1")->position(), Vec3(250, 39.8f, 0));
    EXPECT_FLOAT_EQ(p->arrowPos1, 208.3227f);
    p->arrowPos2 = 10;
    p->IndicatorCranePos2();
    EXPECT_EQ(rig.node("/Panel/Pos2")->position(), Vec3(270.78f, 10, 0));
    EXPECT_FLOAT_EQ(p->arrowPos2, 23.9f);
}

TEST(CranePanel, SlewReadoutAndColour) {
    struct Case { float rotZ; const char* text; bool green; };
    // The text drops the fraction towards zero, so -1.5 reads -1 where rounding down would give
    // -2. The colour depends on the angle itself: 1 and 1.2 both read 1, yet only the first is
    // green.
    const Case cases[] = {{0, "0", true},      {0.99f, "0", true},    {-0.99f, "0", true},
                          {1, "1", true},      {1.2f, "1", false},    {-1.5f, "-1", false},
                          {45.7f, "45", false}, {360, "360", true},   {-360, "-360", true},
                          {180, "180", false}};
    PanelRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotZ);
        rig.panel()->rotZ = c.rotZ;
        rig.panel()->IndicatorCraneRot();
        EXPECT_EQ(rig.text("TextRot")->text, c.text);
        EXPECT_EQ(rig.image("Rot")->color, c.green ? kGreen : kWhite);
    }
}

TEST(CranePanel, AllZeroFlagReadsTheTextsEvenWhenHidden) {
    PanelRig rig;
    EXPECT_TRUE(rig.panel()->OnOffHoohIndicator_Bool);
    rig.panel()->rotZ = 360; // a whole turn: green again, but the readout is not "0"
    rig.panel()->IndicatorCraneRot();
    rig.step();
    EXPECT_FALSE(rig.panel()->OnOffHoohIndicator_Bool);
    rig.panel()->rotZ = 0.5f;
    rig.panel()->IndicatorCraneRot();
    rig.panel()->PanelCrane(); // shown...
    rig.panel()->PanelCrane(); // ...and hidden again: the flag does not care
    EXPECT_FALSE(rig.text("TextRot")->enabled());
    rig.step();
    EXPECT_TRUE(rig.panel()->OnOffHoohIndicator_Bool);
    // The flag compares characters, not numbers: "00" is zero in value but still clears it.
    rig.text("TextPos2")->text = "00";
    rig.step();
    EXPECT_FALSE(rig.panel()->OnOffHoohIndicator_Bool);
}

TEST(CranePanel, TogglesAlternate) {
    PanelRig rig;
    InfoPanelCrane* p = rig.panel();
    const char* panelParts[] = {"Im", "Rot", "Pos1", "Pos2"};
    for (bool expect : {true, false, true}) {
        p->PanelCrane();
        for (const char* n : panelParts) EXPECT_EQ(rig.image(n)->enabled(), expect) << n;
        for (const char* n : {"TextRot", "TextPos1", "TextPos2", "TextStart"})
            EXPECT_EQ(rig.text(n)->enabled(), expect) << n;
        EXPECT_TRUE(rig.image("Icon1")->enabled()); // untouched by the panel toggle
    }
    for (bool expect : {true, false}) {
        p->IconPanelCrane();
        EXPECT_EQ(rig.image("Icon1")->enabled(), expect);
        EXPECT_EQ(rig.image("Icon2")->enabled(), expect);
    }
    for (const char* expect : {"D", "P", "D"}) {
        p->StartCraneText();
        EXPECT_EQ(rig.text("TextStart")->text, expect);
    }
}

TEST(CranePanel, SlewStepsLowerRotZThroughTheController) {
    PanelRig rig;
    rig.releaseHookByKey();
    rig.hold({rig.keys()->rotationCraneLeft}, 3);
    EXPECT_NEAR(rig.panel()->rotZ, -3, 1e-4f);
    // Stricter than the tolerance above: as the fraction is dropped, -2.99995 would pass there but
    // read -2 here.
    EXPECT_EQ(rig.text("TextRot")->text, "-3");
    rig.hold({rig.keys()->rotationCraneRight}, 3);
    EXPECT_NEAR(rig.panel()->rotZ, 0, 1e-4f);
    EXPECT_EQ(rig.text("TextRot")->text, "0");
}
