/*
 * Runs two delayed steps as sequences: the first frame reports the screen and starts the hint's
 * wait, and ogretici1 shows the animated panel at once and starts the wait for the success panel.
 */
#include "missions/ogretici.h"

#include "services/MyQuizAnalytics.h"
#include "missions/TutorialPanel.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void ogretici::onFirstFrame() {
    MyQuizAnalytics::LogLevelStartEvent("OgreticiEkran");
    startSequence("ogreticiac", ogreticiac());
}

Sequence ogretici::ogreticiac() {
    co_await wait(3.25f);
    // The reference is read after the wait, so the check holds at the moment of use.
    if (Node* t = ogreticitxt.get()) t->setActive(false);
}

void ogretici::ogretici1() {
    TutorialPanel::show(panel.get());
    startSequence("elac", elac());
}

Sequence ogretici::elac() {
    co_await wait(2.25f);
    if (Node* w = winpanel.get()) w->setActive(true);
}

void ogretici::registerType(TypeRegistry& r) {
    LY_TYPE(r, ogretici)
        LY_FIELDS(ogreticitxt, panel, winpanel)
        LY_METHOD(ogretici1);
}

} // namespace ly
