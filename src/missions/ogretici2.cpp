/*
 * Splits the entry of a "kargo" load in two: the animated panel shows at once, the rest follows
 * from a sequence after a short wait. entries_ numbers the sequences, "elac#1", "elac#2", so each
 * has its own name.
 */
#include "missions/ogretici2.h"

#include "services/MyQuizAnalytics.h"
#include "missions/TutorialPanel.h"
#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void ogretici2::onFirstFrame() { MyQuizAnalytics::LogLevelStartEvent("OgreticiEkran"); }

void ogretici2::onTriggerEnter(Collider& other) {
    if (!other.node().compareTag("kargo")) return;
    // Every entry starts a further sequence; one started earlier keeps running.
    startSequence("elac#" + std::to_string(++entries_), elac());
    TutorialPanel::show(panel.get());
}

// Both steps set a fixed state, so overlapping runs end in the same result.
Sequence ogretici2::elac() {
    co_await wait(0.25f);
    if (Node* w = winpanel.get()) w->setActive(true);
    if (Node* b = butonlar.get()) b->setActive(false);
}

void ogretici2::registerType(TypeRegistry& r) {
    LY_TYPE(r, ogretici2)
        LY_FIELDS(winpanel, panel, butonlar);
}

} // namespace ly
