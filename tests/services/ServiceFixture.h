#pragma once
// A headless game with the local service providers, a scripted finger and a look at the log.
#include <algorithm>
#include <memory>
#include <string>

#include "app/InputScript.h"
#include "engine/services/HouseAdverts.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/RatingDialog.h"
#include "support/Headless.h"

namespace ly::test {

class ServiceGame : public HeadlessGame {
public:
    using HeadlessGame::HeadlessGame;
    HouseAdverts& ads() { return *engine().module<HouseAdverts>(); }
    LocalAnalytics& analytics() { return *engine().module<LocalAnalytics>(); }
    RatingDialog& rating() { return *engine().module<RatingDialog>(); }

    /// Clicks an on-screen element the way a player does (down this frame, up the next).
    void click(const std::string& path) {
        auto script = std::make_shared<InputScript>();
        std::string err;
        script->parse(std::to_string(engine().time().frameCount + 1) + " click " + path + "\n", "click", err);
        engine().feedInput = [script](Engine& e) { script->apply(e); };
        frames(2);
        engine().feedInput = nullptr;
    }
    size_t logCount(const std::string& line) {
        auto& l = engine().logLines();
        return size_t(std::count(l.begin(), l.end(), line));
    }
    bool logHas(const std::string& part) {
        for (auto& l : engine().logLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

} // namespace ly::test
