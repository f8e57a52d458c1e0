/*
 * Shows a load's progress and title through the linked widgets, skipping those that are not there.
 */
#include "engine/levels/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ly {

void LoadingScreen::show(float fraction) {
    progress = std::clamp(fraction, 0.0f, 1.0f);
    if (Image* b = bar.get()) b->fillAmount = progress;
    // Rounds to the nearest whole number: a progress of 0.349 reads "35%", where cutting off would
    // give "34%".
    if (Text* t = percent.get()) t->text = std::to_string(int(std::lround(progress * 100))) + "%";
}

void LoadingScreen::showTitle(const std::string& text) {
    if (Text* t = title.get()) t->text = text;
}

void LoadingScreen::registerType(TypeRegistry& r) {
    LY_TYPE(r, LoadingScreen)
        LY_REF(bar, Required)
        LY_FIELDS(percent, title)
        LY_STATE(progress);
}

} // namespace ly
