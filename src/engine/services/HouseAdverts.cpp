/*
 * Plays an advertising service with built-in texts. A request picks a creative and sets a ready
 * time; pollEvents() turns due loads into Loaded or Failed, and a Loaded advert may then go on
 * screen. Each advert sits in ads_ under its handle and owns an Overlay, whose build callback
 * holds the handle and looks the advert up again each time the tree is built. An interstitial
 * destroyed while shown stays in the map until it is closed.
 */
#include "engine/services/HouseAdverts.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"

namespace ly {

namespace {
constexpr Color32 kInk{255, 255, 255, 255};
constexpr Color32 kPanel{24, 32, 44, 245};
constexpr Color32 kYellow{255, 210, 63, 255};
constexpr Color32 kBlue{31, 111, 168, 255};
// A phone in landscape is about 360 points high: the canvas's height in those points.
constexpr float kCanvasPerPoint = Canvas::kReferenceHeight / 360.0f;

// The house adverts, taken in turn by the requests.
struct Creative {
    const char* title;
    const char* text;
    const char* callOut; // interstitials only
};
constexpr Creative kBanners[] = {
    {"Forklift sahası seni bekliyor!", "Yükleri zamana karşı taşı — Liftyard", ""},
    {"Vinç sahasında yeni yükler!", "Çelik kirişleri hedefe indir — Liftyard", ""},
    {"Tır ve dorsesiyle yola çık!", "Dorseyi bağla, yükü teslim et — Liftyard", ""},
};
constexpr Creative kInterstitials[] = {
    {"Kazıcı yükleyici sahada!",
     "Ön kepçe, arka kol ve destek ayakları: yeni görevlerde hepsini sen yönet.", "Yakında Liftyard'da"},
    {"Zamana karşı forklift!", "Yükü kaldır, hedefi bul, saniyeler bitmeden teslim et.",
     "Zaman modunu dene"},
    {"Vinç ustası mısın?", "Ayakları aç, bomu uzat, yükü kancayla tam hedefe indir.",
     "Şimdi Liftyard'da"},
};
// Wraps round the list: with three entries, request 4 takes entry 1.
template <size_t N> const Creative& pick(const Creative (&list)[N], int i) { return list[size_t(i) % N]; }

// Indexed by the enumerator's value, so the names must keep the order of State.
const char* stateName(HouseAdverts::State s) {
    static const char* names[] = {"Created", "Loading", "Loaded", "Failed", "Shown", "Closed"};
    return names[int(s)];
}

void log(const std::string& line) {
    if (Engine* e = Engine::current()) e->log(line);
}
} // namespace

HouseAdverts::HouseAdverts(AdvertConfig config) : config_(config) {}
HouseAdverts::~HouseAdverts() = default;

// A handle of the other kind counts as unknown, so a banner call cannot touch an interstitial, nor
// the other way round.
HouseAdverts::Ad* HouseAdverts::find(AdHandle h, bool banner) {
    auto it = ads_.find(h);
    return it != ads_.end() && it->second.banner == banner ? &it->second : nullptr;
}
const HouseAdverts::Ad* HouseAdverts::find(AdHandle h, bool banner) const {
    return const_cast<HouseAdverts*>(this)->find(h, banner);
}

// Handles count up from 1 and are not used again, so a stale one finds nothing. References into
// the map stay good while other adverts come and go.
AdHandle HouseAdverts::add(Ad ad) {
    AdHandle h = next_++;
    ads_.emplace(h, std::move(ad));
    return h;
}

// Both kinds share the counter: if a banner asks first and an interstitial next, they take
// kBanners[0] and kInterstitials[1]. Asking again during a load starts the delay anew.
void HouseAdverts::request(Ad& ad) {
    ad.creative = requests_;
    ++ad.requests;
    ++requests_;
    ad.state = State::Loading;
    // now_ is the time of the last pollEvents(), so the delay counts from the start of that frame.
    // Asked at 10.0 with a delay of 0.5, the load ends at the first frame at or past 10.5.
    ad.readyAt = now_ + config_.loadDelay;
}

// --- Banners ---------------------------------------------------------------------------------

AdHandle HouseAdverts::createBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    Ad ad;
    ad.banner = true;
    ad.adUnitId = adUnitId;
    ad.size = size;
    ad.position = position;
    AdHandle h = add(std::move(ad));
    Ad& a = ads_.at(h);
    // Set after add(), since the callback needs the handle that add() gives out.
    a.overlay = std::make_unique<Overlay>("AdBanner", [this, h](Node& root) {
        if (Ad* b = find(h, true)) buildBanner(root, *b);
    });
    return h;
}

void HouseAdverts::loadBanner(AdHandle view, const AdRequest&) {
    if (Ad* a = find(view, true)) request(*a);
}

void HouseAdverts::hideBanner(AdHandle view) {
    if (Ad* a = find(view, true)) {
        // Remembered apart from the overlay, so that a load ending later does not bring the banner
        // back.
        a->hidden = true;
        a->overlay->hide();
    }
}

void HouseAdverts::showBanner(AdHandle view) {
    Ad* a = find(view, true);
    if (!a) return;
    a->hidden = false;
    // Before the load is done, clearing the flag is enough: pollEvents() shows the banner when it
    // is ready. A banner stays Loaded while on screen; the Shown state is for interstitials.
    if (a->state == State::Loaded) a->overlay->show();
}

void HouseAdverts::buildBanner(Node& root, const Ad& ad) {
    Vec2 size{ad.size.width * kCanvasPerPoint, ad.size.height * kCanvasPerPoint};
    bool top = ad.position == AdPosition::Top;
    // The anchor serves as the pivot too, so the bar lies flush against the top or bottom edge,
    // centred.
    Node& bar = Overlay::element(root, "View", {{0.5f, top ? 1.0f : 0.0f}, {0, 0}, size});
    Overlay::fill(bar, kPanel, 10);
    Node& stripe = Overlay::element(bar, "Stripe", {{0, 0.5f}, {0, 0}, {14, size.y}});
    Overlay::fill(stripe, kYellow);
    Node& badge = Overlay::element(bar, "Badge", {{1, 1}, {-8, -8}, {92, 28}});
    Overlay::fill(badge, kYellow, 6);
    Overlay::label(badge, "Reklam", 17, Color32{24, 32, 44, 255}, true);
    // The text starts 34 from the left and ends 116 short of the right edge; the badge takes the
    // last 100, which leaves a gap of 16.
    Node& title = Overlay::element(bar, "Title", {{0, 0.5f}, {34, 14}, {size.x - 150, 44}});
    const Creative& c = pick(kBanners, ad.creative);
    Overlay::label(title, c.title, 28, kInk, true);
    Node& line = Overlay::element(bar, "Line", {{0, 0.5f}, {34, -26}, {size.x - 150, 30}});
    Overlay::label(line, c.text, 20, Color32{200, 214, 230, 255});
}

// --- Interstitials ---------------------------------------------------------------------------

AdHandle HouseAdverts::createInterstitial(const std::string& adUnitId) {
    Ad ad;
    ad.adUnitId = adUnitId;
    AdHandle h = add(std::move(ad));
    ads_.at(h).overlay = std::make_unique<Overlay>(
        "AdInterstitial", [this, h](Node& root) { buildInterstitial(root, h); }, true);
    return h;
}

void HouseAdverts::onInterstitialClosed(AdHandle ad, std::function<void()> listener) {
    if (Ad* a = find(ad, false); a && !a->orphaned) a->closed.push_back(std::move(listener));
}

void HouseAdverts::loadInterstitial(AdHandle ad, const AdRequest&) {
    // One on screen is not loaded again: its state would leave Shown, and closeInterstitial()
    // would then ignore the close button.
    if (Ad* a = find(ad, false); a && a->state != State::Shown) request(*a);
}

bool HouseAdverts::isInterstitialLoaded(AdHandle ad) const {
    const Ad* a = find(ad, false);
    return a && a->state == State::Loaded;
}

void HouseAdverts::showInterstitial(AdHandle ad) {
    Ad* a = find(ad, false);
    // Each load is good for one showing; after closing, the interstitial must be loaded again.
    if (!a || a->state != State::Loaded) return;
    a->state = State::Shown;
    a->overlay->show();
}

void HouseAdverts::closeInterstitial(AdHandle ad) {
    Ad* a = find(ad, false);
    if (!a || a->state != State::Shown) return;
    // Leaves Shown before the listeners run, so that a listener can load the next advert at once.
    a->state = State::Closed;
    a->overlay->hide();
    // Its owner has let go of it already, and destroy() cleared the listeners, so it is erased
    // with no one told.
    if (a->orphaned) {
        ads_.erase(ad);
        return;
    }
    // A listener may destroy this interstitial (and so these listeners): call copies.
    auto listeners = a->closed;
    for (auto& fn : listeners) fn();
}

void HouseAdverts::buildInterstitial(Node& root, AdHandle h) {
    // Giving the second anchor {1, 1} stretches the shade over the whole root.
    Node& shade = Overlay::element(root, "Shade", {{0, 0}, {0, 0}, {0, 0}, {1, 1}});
    Overlay::fill(shade, Color32{8, 12, 18, 235}); // takes every press: the game waits below
    Node& card = Overlay::element(root, "Card", {{0.5f, 0.5f}, {0, 0}, {920, 540}});
    Overlay::fill(card, kPanel, 24);
    Node& band = Overlay::element(card, "Band", {{0.5f, 1}, {0, 0}, {920, 150}});
    Overlay::fill(band, kBlue, 24);
    Node& title = Overlay::element(band, "Title", {{0.5f, 0.5f}, {0, 0}, {760, 90}});
    const Ad* ad = find(h, false);
    const Creative& c = pick(kInterstitials, ad ? ad->creative : 0);
    Overlay::label(title, c.title, 48, kInk, true);
    Node& text = Overlay::element(card, "Text", {{0.5f, 0.5f}, {0, 40}, {760, 110}});
    Overlay::label(text, c.text, 30, Color32{220, 228, 238, 255});
    Node& soon = Overlay::element(card, "Soon", {{0.5f, 0.5f}, {0, -70}, {360, 64}});
    Overlay::fill(soon, kYellow, 32);
    Overlay::label(soon, c.callOut, 28, Color32{24, 32, 44, 255}, true);
    // Hazard tape along the foot of the card.
    Node& tape = Overlay::element(card, "Tape", {{0.5f, 0}, {0, 34}, {840, 26}});
    Overlay::fill(tape, Color32{10, 12, 16, 255});
    // Seven stripes, at x = 0, 120 and so on to 720, each 60 wide with a dark gap of 60 after it:
    // 14 steps of 60 fill the tape's 840.
    for (int i = 0; i < 14; i += 2) {
        Node& s = Overlay::element(tape, "Stripe" + std::to_string(i), {{0, 0}, {i * 60.0f, 0}, {60, 26}});
        Overlay::fill(s, kYellow);
    }
    Node& tag = Overlay::element(band, "Badge", {{0, 1}, {20, -16}, {110, 32}});
    Overlay::fill(tag, kYellow, 6);
    Overlay::label(tag, "Reklam", 19, Color32{24, 32, 44, 255}, true);
    Overlay::button(card, "Close", {{1, 1}, {-16, -16}, {72, 72}}, "✕", Color32{200, 60, 50, 255},
                    [this, h] { closeInterstitial(h); });
}

// --- Life cycle ------------------------------------------------------------------------------

void HouseAdverts::destroy(AdHandle handle) {
    // Takes handles of both kinds and ignores unknown ones. Erasing an advert also drops a load
    // still under way.
    auto it = ads_.find(handle);
    if (it == ads_.end()) return;
    if (it->second.state == State::Shown) { // the player still sees it: it goes when closed
        it->second.orphaned = true;
        it->second.closed.clear();
        return;
    }
    ads_.erase(it);
}

void HouseAdverts::pollEvents(Engine& e) {
    // Unscaled time, so loads still finish while the game's own time is slowed or stopped.
    now_ = e.time().unscaledTime;
    for (auto& [h, ad] : ads_) {
        if (ad.state != State::Loading || now_ < ad.readyAt) continue;
        if (config_.failLoads) {
            ad.state = State::Failed;
            log("House advert failed to load: " + ad.adUnitId);
            continue;
        }
        ad.state = State::Loaded;
        if (ad.banner && !ad.hidden) ad.overlay->show(); // a banner shows itself once loaded
    }
}

void HouseAdverts::sceneLoaded(Scene&) {
    // Hidden overlays are told as well, since each must forget the tree it had in the old scene.
    for (auto& [h, ad] : ads_) ad.overlay->sceneLoaded();
}

void HouseAdverts::dump(Scene&, nlohmann::ordered_json& out) {
    if (ads_.empty() && requests_ == 0) return; // a run without adverts says nothing of them
    auto list = nlohmann::ordered_json::array();
    // The map is ordered by handle, so adverts are listed in the order they were created.
    for (auto& [h, ad] : ads_)
        list.push_back({{"handle", h},
                        {"kind", ad.banner ? "banner" : "interstitial"},
                        {"adUnitId", ad.adUnitId},
                        {"state", stateName(ad.state)},
                        {"hidden", ad.hidden},
                        {"onScreen", ad.overlay->shown()},
                        {"requests", ad.requests}});
    out["adverts"] = std::move(list);
}

} // namespace ly
