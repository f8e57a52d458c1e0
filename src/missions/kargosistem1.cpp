/*
 * Counts loads of two tags into the count shared through DeliveryCount, which is cleared on the
 * first frame and read back into sayi on every frame. A "Cargo" load closes the zone even when the
 * quota is not yet reached.
 */
#include "missions/kargosistem1.h"

#include "missions/DeliveryCount.h"
#include "platform/BoxCollider.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace ly {

void kargosistem1::onFirstFrame() { sayi = DeliveryCount::clear(); }

void kargosistem1::onFrame() { sayi = DeliveryCount::read(); }

void kargosistem1::onTriggerEnter(Collider& other) {
    if (closed_) return;
    bool cargo = other.node().compareTag("Cargo");
    if (!cargo && !other.node().compareTag("kargo2")) return;
    DeliveryCount::step(sayi);
    if (cargo) close();
    if (sayi < kargosayisi) return;
    Log::line("Level Tamamlandı");
    if (Node* f = finish.get()) f->setActive(true);
    // A "kargo2" load that meets the quota shows finish but leaves the controls on and the zone
    // open.
    if (!cargo) return;
    if (Node* a = arackontrol.get()) a->setActive(false);
    if (Node* v = vinckontrol.get()) v->setActive(false);
}

// The flag alone turns later entries away, so the zone counts as closed even if no box collider is
// found.
void kargosistem1::close() {
    closed_ = true;
    if (BoxCollider* volume = getComponent<BoxCollider>()) {
        volume->setEnabled(false);
        World::destroy(volume);
    }
}

void kargosistem1::registerType(TypeRegistry& r) {
    LY_TYPE(r, kargosistem1)
        LY_FIELD(kargosayisi).range(0, 1000)
        LY_STATE(sayi)
        LY_FIELDS(finish, arackontrol, vinckontrol);
}

} // namespace ly
