#pragma once
// The local rate-the-app prompt: once the game has been started often enough it asks the player
// in a dialog (rate / later / never) and remembers the answer in its own table of the store.
// "Later" asks again some starts on; "rate" opens the store page and, like "never", ends the
// asking for good.
#include <memory>
#include <string>

#include "engine/core/Module.h"
#include "engine/services/Overlay.h"
#include "engine/services/ServiceConfig.h"
#include "engine/store/LocalDb.h"
#include "platform/RatingService.h"

namespace ly {

class RatingDialog : public Module, public RatingService {
public:
    RatingDialog(RatingConfig config, const std::string& dbPath);
    const char* name() const override { return "rating"; }
    void configure(const RatingConfig& c) { config_ = c; }

    void init(int applicationStarts) override;
    /// The player's answer: "rated", "later" or "never" (what the dialog's buttons give).
    void answer(const std::string& choice);
    bool asking() const { return dialog_.shown(); }
    /// The remembered answer, "" when there is none yet.
    std::string remembered();

    void sceneLoaded(Scene&) override { dialog_.sceneLoaded(); }
    /// "rating": the remembered answer and whether the dialog is up.
    void dump(Scene&, nlohmann::ordered_json& out) override;

private:
    std::string get(const std::string& key);
    void set(const std::string& key, const std::string& value);
    void build(Node& root);

    RatingConfig config_;
    LocalDb db_;
    Overlay dialog_;
    int starts_ = 0;
};

} // namespace ly
