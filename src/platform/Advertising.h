#pragma once
/// The advertising service: banner views and full-screen interstitials, each known by a handle
/// (0 = none). Loading is asynchronous: a load request returns at once, and the advert becomes
/// loaded (or stays unloaded after a failure) on a later frame. Handles of destroyed adverts are
/// never reused, and every call on an unknown handle does nothing.
#include <cstdint>
#include <functional>
#include <string>

namespace ly {

/// An ad request; the game sends it with no options.
struct AdRequest {};

/// A banner's size in density-independent points (the standard banner is 320 × 50).
struct AdSize {
    int width = 320, height = 50;
    static AdSize standardBanner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

using AdHandle = int32_t;

class Advertising {
public:
    virtual ~Advertising() = default;

    /// A banner view for an ad unit; it shows by itself once a request has loaded into it.
    virtual AdHandle createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual void loadBanner(AdHandle view, const AdRequest& request) = 0;
    virtual void hideBanner(AdHandle view) = 0;
    virtual void showBanner(AdHandle view) = 0;

    virtual AdHandle createInterstitial(const std::string& adUnitId) = 0;
    /// Called once each time the player closes the shown interstitial. A destroyed interstitial
    /// calls nothing any more.
    virtual void onInterstitialClosed(AdHandle ad, std::function<void()> listener) = 0;
    virtual void loadInterstitial(AdHandle ad, const AdRequest& request) = 0;
    virtual bool isInterstitialLoaded(AdHandle ad) const = 0;
    virtual void showInterstitial(AdHandle ad) = 0;

    /// Frees a banner view or an interstitial (also from inside its own "closed" listener). An
    /// interstitial on screen stays up until the player closes it, then goes.
    virtual void destroy(AdHandle handle) = 0;
};

} // namespace ly
