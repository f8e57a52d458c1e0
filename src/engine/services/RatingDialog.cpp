/*
 * Decides from the start count and the remembered answer whether to ask for a rating, then acts on
 * the player's choice. init compares the count with a threshold and shows the overlay, the overlay
 * runs build, and the buttons made there call answer. answer stores the choice in a small
 * key/value table, where the next init finds it. Since answer also records the current start count
 * for "later", init has to come first.
 */
#include "engine/services/RatingDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "platform/AddressOpener.h"
#include "platform/Node.h"
#include "platform/Services.h"

namespace ly {

// The builder lambda captures this, so the object must stay at one address for as long as the
// overlay may build.
RatingDialog::RatingDialog(RatingConfig config, const std::string& dbPath)
    : config_(std::move(config)), db_(dbPath),
      dialog_("RatingDialog", [this](Node& root) { build(root); }, true) {
    db_.run("CREATE TABLE IF NOT EXISTS rating_prompt (key TEXT PRIMARY KEY, value TEXT NOT NULL);");
    if (Engine* e = Engine::current(); e && db_.inMemoryOnly())
        e->log("Rating prompt: cannot use " + dbPath + "; the answer is kept for this run only");
}

std::string RatingDialog::get(const std::string& key) {
    return db_.text("SELECT value FROM rating_prompt WHERE key = ?;", {key}).value_or("");
}

void RatingDialog::set(const std::string& key, const std::string& value) {
    db_.run("INSERT OR REPLACE INTO rating_prompt (key, value) VALUES (?, ?);", {key, value});
}

std::string RatingDialog::remembered() { return get("answer"); }

void RatingDialog::init(int applicationStarts) {
    starts_ = applicationStarts;
    std::string said = remembered();
    // Both answers are final, so no threshold is looked at.
    if (said == "rated" || said == "never") return;
    int askAt = config_.startsBeforePrompt;
    // "Later" given at start 3 with startsAfterLater 3 gives 3 + 3 = 6, so starts 4 and 5 stay
    // quiet.
    if (said == "later") askAt = std::atoi(get("laterAt").c_str()) + config_.startsAfterLater;
    if (starts_ >= askAt) dialog_.show();
}

void RatingDialog::answer(const std::string& choice) {
    // Without this guard a late second call could overwrite the answer already stored.
    if (!dialog_.shown()) return;
    dialog_.hide();
    set("answer", choice);
    if (choice == "later") set("laterAt", std::to_string(starts_));
    if (choice != "rated") return;
    if (auto* opener = Services::get<AddressOpener>()) opener->open(config_.storePage);
}

void RatingDialog::build(Node& root) {
    const Color32 ink{255, 255, 255, 255};
    Node& shade = Overlay::element(root, "Shade", {{0, 0}, {0, 0}, {0, 0}, {1, 1}});
    Overlay::fill(shade, Color32{8, 12, 18, 190});
    Node& card = Overlay::element(root, "Card", {{0.5f, 0.5f}, {0, 0}, {760, 400}});
    Overlay::fill(card, Color32{24, 32, 44, 250}, 24);
    Node& star = Overlay::element(card, "Stars", {{0.5f, 1}, {0, -34}, {700, 70}});
    Overlay::label(star, "★ ★ ★ ★ ★", 54, Color32{255, 210, 63, 255}, true);
    Node& title = Overlay::element(card, "Title", {{0.5f, 1}, {0, -112}, {700, 60}});
    Overlay::label(title, "Liftyard'ı beğendin mi?", 40, ink, true);
    Node& text = Overlay::element(card, "Text", {{0.5f, 0.5f}, {0, -10}, {640, 80}});
    Overlay::label(text, "Birkaç saniyeni ayırıp puan verirsen yeni sahalar için bize güç verirsin.",
                   24, Color32{200, 214, 230, 255});
    struct Choice { const char* name; const char* text; const char* answer; Color32 color; float x; };
    // The x values are offsets from the card's centre: 210 wide buttons 240 apart leave gaps of
    // 30.
    const Choice choices[] = {{"Rate", "Puan ver", "rated", {46, 160, 67, 255}, -240},
                              {"Later", "Sonra", "later", {31, 111, 168, 255}, 0},
                              {"Never", "Asla", "never", {90, 98, 110, 255}, 240}};
    for (auto& c : choices) {
        // The click comes after build has returned, so the lambda keeps its own copy of the
        // answer.
        std::string a = c.answer;
        Overlay::button(card, c.name, {{0.5f, 0}, {c.x, 36}, {210, 64}}, c.text, c.color,
                        [this, a] { answer(a); });
    }
}

void RatingDialog::dump(Scene&, nlohmann::ordered_json& out) {
    if (starts_ == 0) return; // never asked to count starts this run
    out["rating"] = {{"answer", remembered()}, {"asking", dialog_.shown()}, {"starts", starts_}};
}

} // namespace ly
