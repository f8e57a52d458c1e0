/*
 * Holds one banner handle from the first frame until destruction, and hiding and showing act on
 * that same handle. Without an advertising service at the first frame, no view is created and the
 * handle stays 0.
 */
#include "services/banner.h"

#include "platform/GameConfig.h"
#include "platform/Reflect.h"
#include "platform/Services.h"

namespace ly {

void banner::registerType(TypeRegistry& r) {
    LY_TYPE(r, banner)
        LY_FIELD(reklamDurumu)
        LY_STATE(reklamObjesi)
        LY_METHODS(bannerkapat, bannerac);
}

void banner::onFirstFrame() {
    auto* ads = Services::get<Advertising>();
    if (!ads) return;
    reklamObjesi = ads->createBanner(GameConfig::text("adverts", "bannerAdUnitId"),
                                     AdSize::standardBanner(), AdPosition::Top);
    // No show call: the service shows a banner view once its request has loaded.
    ads->loadBanner(reklamObjesi, AdRequest{});
}

void banner::bannerkapat() {
    if (auto* ads = Services::get<Advertising>()) ads->hideBanner(reklamObjesi);
}

void banner::bannerac() {
    if (auto* ads = Services::get<Advertising>()) ads->showBanner(reklamObjesi);
}

void banner::onDestroy() {
    if (auto* ads = Services::get<Advertising>()) ads->destroy(reklamObjesi);
    // Zeroed even when the service is gone, so no handle outlives its view here.
    reklamObjesi = 0;
}

} // namespace ly
