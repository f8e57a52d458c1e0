/*
 * Matches an entering load against a tag table that decides when it is removed and which object
 * the quota reveals. The count itself is kept by DeliveryCount: it is cleared on the first frame,
 * read into sayi on every frame and stepped on entry, so several zones can feed one quota.
 */
#include "missions/kargosistem.h"

#include <string_view>

#include "missions/DeliveryCount.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace ly {

namespace {
enum class Removal { Never, AtOnce, AtQuota };
struct LoadKind {
    std::string_view tag;
    Removal removal;
    bool showsTask; // the quota shows `gorev` instead of `finish`
};
// A "gorevli" load is counted on entry but removed only if that entry meets the quota: with a
// quota of 3, one arriving second stays.
constexpr LoadKind kKinds[] = {
    {"gorevtamam", Removal::AtOnce, false}, {"kargo", Removal::AtOnce, false},
    {"kargoyoket", Removal::Never, false},  {"gorevli", Removal::AtQuota, true},
    {"kargo2", Removal::Never, false},
};
} // namespace

void kargosistem::onFirstFrame() { sayi = DeliveryCount::clear(); }

void kargosistem::onFrame() { sayi = DeliveryCount::read(); }

void kargosistem::onTriggerEnter(Collider& other) {
    Node& load = other.node();
    for (const LoadKind& k : kKinds) {
        if (!load.compareTag(k.tag)) continue;
        DeliveryCount::step(sayi);
        if (k.removal == Removal::AtOnce) World::destroy(&load);
        if (sayi >= kargosayisi) {
            if (k.removal == Removal::AtQuota) World::destroy(&load);
            quotaReached(k.showsTask ? gorev.get() : finish.get());
        }
        // The first matching row ends the search, so one entry counts once.
        return;
    }
}

void kargosistem::quotaReached(Node* show) {
    Log::line("Level Tamamlandı");
    if (show) show->setActive(true);
}

void kargosistem::registerType(TypeRegistry& r) {
    LY_TYPE(r, kargosistem)
        LY_FIELD(kargosayisi).range(0, 1000)
        LY_STATE(sayi)
        LY_FIELDS(finish, gorev);
}

} // namespace ly
