/*
 * Cycles a single advert handle through create, load, show and close, with the close callback
 * starting the next round. ReklamAc only starts a sequence that polls this handle, so a request
 * made before loading finishes waits across frames.
 */
#include "services/ReklamInterstitial.h"

#include "platform/GameConfig.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reflect.h"
#include "platform/Services.h"

namespace ly {

void ReklamInterstitial::registerType(TypeRegistry& r) {
    LY_TYPE(r, ReklamInterstitial)
        LY_STATE(reklamObjesi)
        LY_METHOD(ReklamAc);
}

void ReklamInterstitial::onFirstFrame() { YeniReklamAl(nullptr, nullptr); }

void ReklamInterstitial::YeniReklamAl(const void*, const void*) {
    auto* ads = Services::get<Advertising>();
    if (!ads) return;
    // Releases the old advert before its handle is overwritten; on the first request the handle is
    // 0 and this is skipped.
    if (reklamObjesi) ads->destroy(reklamObjesi);
    reklamObjesi = ads->createInterstitial(GameConfig::text("adverts", "interstitialAdUnitId"));
    // A weak handle: a close after this object is gone calls nothing.
    Ref<ReklamInterstitial> self = this;
    ads->onInterstitialClosed(reklamObjesi, [self] {
        if (self) self->YeniReklamAl(nullptr, nullptr);
    });
    ads->loadInterstitial(reklamObjesi, AdRequest{});
}

void ReklamInterstitial::ReklamAc(bool goster) {
    if (!goster) return;
    Log::line("Çalıştı");
    startSequence("ReklamiGoster", ReklamiGoster());
}

Sequence ReklamInterstitial::ReklamiGoster() {
    for (;;) {
        // Looked up afresh on each pass because the wait spans frames; the handle is reread too,
        // so a replacement is picked up.
        auto* ads = Services::get<Advertising>();
        if (!ads) co_return;
        if (ads->isInterstitialLoaded(reklamObjesi)) {
            ads->showInterstitial(reklamObjesi);
            co_return;
        }
        // Gives the frame back between checks; without it the loop would hold the thread.
        co_await nextFrame();
    }
}

void ReklamInterstitial::onDestroy() {
    if (auto* ads = Services::get<Advertising>()) ads->destroy(reklamObjesi);
    reklamObjesi = 0;
}

} // namespace ly
