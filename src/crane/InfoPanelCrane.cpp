/*
 * Turns the stored angle, positions and counters into image transforms, colours and texts,
 * skipping any widget reference that is not set. Values are drawn only when an indicator method is
 * called; the frame hook just recomputes the all-zero flag from the texts on display. InMeter
 * bounds the counters that the two position methods print, so the order of those calls decides
 * whether a step past a bound is seen.
 */
#include "crane/InfoPanelCrane.h"

#include <cmath>
#include <string>

#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ly {

namespace {
void setText(Text* t, const std::string& s) {
    if (t) t->text = s;
}
bool textIsZero(const Text* t) { return t && t->text == "0"; }
void setColour(Image* i, Color32 c) {
    if (i) i->color = c;
}
void place(Image* i, Vec3 p) {
    if (i) i->node().setPosition(p);
}
template <class G> void show(G* g, bool on) {
    if (g) g->setEnabled(on);
}
} // namespace

void InfoPanelCrane::onFrame() { OnOffHoohIndicator(); }

void InfoPanelCrane::IndicatorCraneRot() {
    if (Image* rot = panelCraneRot.get()) {
        rot->node().setRotation(Quat::angleAxis(rotZ, {0, 0, 1}));
        // Upright (within about a degree, or a whole turn) shows green.
        float z = rot->node().rotation().z;
        // This z is the quaternion's component, the sine of half the angle: 1 degree gives about
        // 0.0087 and shows green, 2 degrees about 0.0175 and shows white.
        rot->color = (z >= 0.01f || z <= -0.01f) ? kWhite : kGreen;
    }
    // The readout drops the fraction, toward zero.
    setText(textRotation.get(), std::to_string(static_cast<long long>(std::trunc(rotZ))));
}

void InfoPanelCrane::IndicatorCranePos1() {
    // Placed before the clamp: a step past a bound shows once before the value is pulled back.
    place(panelArrowPos1.get(), {arrowPos1, 39.8f, 0});
    arrowPos1 = clamp(arrowPos1, 113.6892f, 208.3227f);
    // The counter is printed as it stands: 1671 would read "1671" here if InMeter had not yet
    // pulled it back to 1670.
    setText(textPosition1.get(), std::to_string(meterArrowPos1));
}

void InfoPanelCrane::IndicatorCranePos2() {
    place(panelArrowPos2.get(), {270.78f, arrowPos2, 0});
    arrowPos2 = clamp(arrowPos2, 23.9f, 87.3f);
    setText(textPosition2.get(), std::to_string(meterArrowPos2));
}

void InfoPanelCrane::InMeter() {
    meterArrowPos1 = clamp(meterArrowPos1, 0, 1670);
    meterArrowPos2 = clamp(meterArrowPos2, 0, 1720);
    setColour(panelArrowPos1.get(), meterArrowPos1 != 0 ? kWhite : kGreen);
    setColour(panelArrowPos2.get(), meterArrowPos2 != 0 ? kWhite : kGreen);
}

// A missing text counts as not zero and keeps the flag false. Slewing counts by its truncated
// readout: 0.9 or -0.9 degrees reads "0", while a full turn reads "360" and fails, although its
// indicator is green.
void InfoPanelCrane::OnOffHoohIndicator() {
    // Reads the displayed texts, not the numbers behind them.
    OnOffHoohIndicator_Bool = textIsZero(textRotation.get()) && textIsZero(textPosition1.get()) &&
                              textIsZero(textPosition2.get());
}

void InfoPanelCrane::PanelCrane() {
    bool on = panelCrane_Script;
    show(panelCraneIm.get(), on);
    show(panelCraneRot.get(), on);
    show(panelArrowPos1.get(), on);
    show(panelArrowPos2.get(), on);
    show(textRotation.get(), on);
    show(textPosition1.get(), on);
    show(textPosition2.get(), on);
    show(textStartCrane.get(), on);
    // Flipped last, so the flag holds what the next call will do: it starts true, the first call
    // shows the panel and the second hides it.
    panelCrane_Script = !panelCrane_Script;
}

void InfoPanelCrane::IconPanelCrane() {
    show(panelCraneImage.get(), IconPanelPrane_Bool);
    show(panelCraneBot.get(), IconPanelPrane_Bool);
    IconPanelPrane_Bool = !IconPanelPrane_Bool;
}

void InfoPanelCrane::StartCraneText() {
    setText(textStartCrane.get(), startCraneText_Bool ? "D" : "P");
    startCraneText_Bool = !startCraneText_Bool;
}

void InfoPanelCrane::registerType(TypeRegistry& r) {
    LY_TYPE(r, InfoPanelCrane)
        LY_FIELDS(panelCraneIm, panelCraneRot, panelArrowPos1, panelArrowPos2, panelCraneImage,
                  panelCraneBot, rotZ, speesRotation, textRotation, textPosition1, meterArrowPos1,
                  arrowPos1, speesArrowPos1, textPosition2, meterArrowPos2, arrowPos2,
                  speesArrowPos2, OnOffHoohIndicator_Bool)
        LY_STATES(panelCrane_Script, IconPanelPrane_Bool)
        LY_FIELD(textStartCrane)
        LY_STATE(startCraneText_Bool)
        LY_METHODS(IndicatorCraneRot, IndicatorCranePos1, IndicatorCranePos2, InMeter,
                   OnOffHoohIndicator, PanelCrane, IconPanelCrane, StartCraneText);
}

} // namespace ly
