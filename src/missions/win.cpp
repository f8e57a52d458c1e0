/*
 * Holds the actions behind the level-end buttons, plus the trigger that opens the success panel.
 * Execute and levelatla write to the level profile before they load the level list, while the
 * plain scene buttons go through SceneFlow and record nothing. The others act on stored settings,
 * quality, the application itself or a web page.
 */
#include "missions/win.h"

#include <string>

#include "missions/DeliveryCount.h"
#include "missions/SceneNames.h"
#include "platform/Collider.h"
#include "platform/GameConfig.h"
#include "platform/LevelSelection.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/SceneFlow.h"
#include "platform/Settings.h"

namespace ly {

void win::onTriggerEnter(Collider& other) {
    if (!other.node().compareTag("win")) return;
    if (Node* p = levelbasarili.get()) p->setActive(true);
}

// Stars are numbered from 1: a starsCount of 2 sets "star_1" and "star_2", and 0 sets none.
// Completion is a separate choice, so stars can be recorded without it.
void win::Execute() {
    for (int i = 1; i <= starsCount; ++i) Levels::setProperty("star_" + std::to_string(i), true);
    if (completeLevel) Levels::setCompleted();
    Levels::load(SceneNames::kLevelListEntry);
}

// Marks the level completed whatever completeLevel says, and sets no stars.
void win::levelatla() {
    Levels::setCompleted();
    Levels::load(SceneNames::kLevelListEntry);
}

// Replays by loading the index of the scene that is active now.
void win::tekrargame() { SceneFlow::load(SceneFlow::activeIndex()); }
void win::levelsec() { SceneFlow::load(SceneNames::kLevelSelect); }
void win::home() { SceneFlow::load(SceneNames::kMenu); }
void win::birstart() { SceneFlow::load(SceneNames::kFirstLevel); }
void win::serbest() { SceneFlow::load(SceneNames::kFreePlay); }
// Deletes the stored key of the delivery count, the one the drop zones share.
void win::sayacsil() { Settings::deleteKey(DeliveryCount::kKey); }
// The presets are applied whole at once, expensive changes included.
void win::yuksek() { Quality::setLevel(3); }
void win::orta() { Quality::setLevel(2); }
void win::dusuk() { Quality::setLevel(0); }
void win::ciks() { SceneFlow::quit(); }

void win::rateus() { SceneFlow::openURL(GameConfig::text("store", "storePage")); }
// The more-games address is empty in this build: nothing is opened (and nothing refused).
void win::moreoyun() {
    std::string address = GameConfig::text("store", "moreGames");
    if (!address.empty()) SceneFlow::openURL(address);
}

void win::registerType(TypeRegistry& r) {
    LY_TYPE(r, win)
        LY_FIELD(completeLevel)
        LY_FIELD(starsCount)
        LY_FIELDS(playerkapat, levelbasarili)
        LY_METHODS(Execute, levelatla, tekrargame, levelsec, home, birstart, serbest, sayacsil,
                   yuksek, orta, dusuk, rateus, moreoyun, ciks);
}

} // namespace ly
