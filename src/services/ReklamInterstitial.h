#pragma once
/// Keeps one full-screen advert on request: one is requested when the object comes up and a
/// fresh one each time the player closes the one shown. The message "ReklamAc" with true
/// (from the transition countdown on the same object) shows it as soon as it has loaded.
///   { "name": "Gecis", "components": [ { "type": "sayac", ... }, { "type": "ReklamInterstitial" } ] }
/// The ad unit is "interstitialAdUnitId" of data/config/adverts.json.
#include "platform/Advertising.h"
#include "platform/Component.h"
#include "platform/Sequence.h"

namespace ly {

class TypeRegistry;

class ReklamInterstitial : public Behaviour {
public:
    /// Handler of the message "ReklamAc": with true, logs "Çalıştı" and starts "ReklamiGoster".
    void ReklamAc(bool goster);
    /// Requests a new interstitial in place of the current one; also the "closed" handler
    /// (its arguments are not used).
    void YeniReklamAl(const void* sender, const void* args);

    void onFirstFrame() override;
    void onDestroy() override; ///< the interstitial goes with its owner

    static void registerType(TypeRegistry& r);

private:
    /// Shows the interstitial once it is loaded, checking every frame; ends with the object.
    Sequence ReklamiGoster();

    AdHandle reklamObjesi = 0; // the current interstitial, 0 before the first request
};

} // namespace ly
