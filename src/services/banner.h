#pragma once
/// The banner advert of a scene: requested at the top of the screen when the scene comes up,
/// shown by the advertising service once loaded; buttons of the scene hide and show it again.
///   { "name": "Reklam", "components": [ { "type": "banner" } ] }
///   { "type": "Button", "target": "/Reklam", "onClick": "banner.bannerkapat" }
/// The ad unit is "bannerAdUnitId" of data/config/adverts.json.
#include "platform/Advertising.h"
#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class banner : public Behaviour {
public:
    bool reklamDurumu = false; ///< held for the scene; nothing reads it

    /// Hides the banner view.
    void bannerkapat();
    /// Shows the banner view again (the same view, no new request).
    void bannerac();

    void onFirstFrame() override;
    void onDestroy() override; ///< the view goes with its owner

    static void registerType(TypeRegistry& r);

private:
    AdHandle reklamObjesi = 0; // the banner view created, 0 before
};

} // namespace ly
