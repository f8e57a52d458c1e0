#pragma once
// The local advertising provider: house adverts for the game's own yards. Loads complete after
// a configured delay of real time, or fail (data/config/adverts.json), so every state of an
// advert's life can be seen: Created -> Loading -> Loaded (or Failed) -> Shown -> Closed.
// A banner view is an overlay of the standard banner size at the top or bottom of the canvas;
// an interstitial is a full-screen overlay whose close button raises "closed".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Module.h"
#include "engine/services/Overlay.h"
#include "engine/services/ServiceConfig.h"
#include "platform/Advertising.h"

namespace ly {

class HouseAdverts : public Module, public Advertising {
public:
    explicit HouseAdverts(AdvertConfig config);
    ~HouseAdverts() override;
    const char* name() const override { return "adverts"; }
    void configure(const AdvertConfig& c) { config_ = c; }

    AdHandle createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    void loadBanner(AdHandle view, const AdRequest& request) override;
    void hideBanner(AdHandle view) override;
    void showBanner(AdHandle view) override;
    AdHandle createInterstitial(const std::string& adUnitId) override;
    void onInterstitialClosed(AdHandle ad, std::function<void()> listener) override;
    void loadInterstitial(AdHandle ad, const AdRequest& request) override;
    bool isInterstitialLoaded(AdHandle ad) const override;
    void showInterstitial(AdHandle ad) override;
    void destroy(AdHandle handle) override;

    /// Finishes the loads whose delay is over (frame start, before input).
    void pollEvents(Engine& e) override;
    void sceneLoaded(Scene&) override;
    /// "adverts": every live advert with its state and the requests it was given.
    void dump(Scene&, nlohmann::ordered_json& out) override;

    enum class State { Created, Loading, Loaded, Failed, Shown, Closed };
    /// Closes the shown interstitial as its close button does.
    void closeInterstitial(AdHandle ad);
    /// How many ad requests were ever loaded into views and interstitials.
    int requestsMade() const { return requests_; }

private:
    struct Ad {
        bool banner = false;
        std::string adUnitId;
        AdSize size;
        AdPosition position = AdPosition::Top;
        State state = State::Created;
        double readyAt = 0;
        bool hidden = false;   // banner: hidden by the game
        bool orphaned = false; // interstitial destroyed while on screen: goes when closed
        int requests = 0;
        int creative = 0;      // which house advert the last request brought
        std::vector<std::function<void()>> closed;
        std::unique_ptr<Overlay> overlay;
    };
    Ad* find(AdHandle h, bool banner);
    const Ad* find(AdHandle h, bool banner) const;
    AdHandle add(Ad ad);
    void request(Ad& ad);
    void buildBanner(Node& root, const Ad& ad);
    void buildInterstitial(Node& root, AdHandle h);

    AdvertConfig config_;
    std::map<AdHandle, Ad> ads_;
    AdHandle next_ = 1;
    int requests_ = 0;
    double now_ = 0; // unscaled time of this frame
};

} // namespace ly
