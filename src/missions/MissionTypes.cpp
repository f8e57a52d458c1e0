// Registers this folder's behaviours.
#include "missions/MissionTypes.h"

#include "missions/GameManager.h"
#include "missions/LevelCard.h"
#include "missions/LevelList.h"
#include "missions/MenuManager.h"
#include "missions/QuotaText.h"
#include "missions/Reset.h"
#include "missions/SceneNames.h"
#include "missions/SpawnCargoRandom.h"
#include "missions/StartTimerDown.h"
#include "missions/TimerScript.h"
#include "missions/arrowDirection.h"
#include "missions/cargoFinish.h"
#include "missions/counters.h"
#include "missions/kargosistem.h"
#include "missions/kargosistem1.h"
#include "missions/levelsecme.h"
#include "missions/ogretici.h"
#include "missions/ogretici2.h"
#include "missions/sayac.h"
#include "missions/targetChangeColor.h"
#include "missions/timer.h"
#include "missions/win.h"
#include "platform/Reflect.h"

namespace ly {

// Hands the registry to each behaviour's own registerType, which describes that type's fields and
// methods. A new behaviour in this folder needs both its include above and a line here.
// DeliveryCount and logScreenEvent are plain functions, not behaviours, and so have no entry.
void registerMissionTypes(TypeRegistry& r) {
    GameManager::registerType(r);
    MenuManager::registerType(r);
    TimerScript::registerType(r);
    timer::registerType(r);
    sayac::registerType(r);
    counters::registerType(r);
    ogretici::registerType(r);
    ogretici2::registerType(r);
    levelsecme::registerType(r);
    Reset::registerType(r);
    kargosistem::registerType(r);
    kargosistem1::registerType(r);
    win::registerType(r);
    QuotaText::registerType(r);
    LevelCard::registerType(r);
    LevelList::registerType(r);
    SpawnCargoRandom::registerType(r);
    StartTimerDown::registerType(r);
    cargoFinish::registerType(r);
    targetChangeColor::registerType(r);
    arrowDirection::registerType(r);
}

// Copies the constant views into owned strings, so the caller's list does not depend on them.
// kLevelListEntry is left out because it names a level-configuration entry, not a scene.
// GameManager and MenuManager load by index, so their targets are not taken from this list.
std::vector<std::string> missionSceneNames() {
    return {SceneNames::kLoadedScenes.begin(), SceneNames::kLoadedScenes.end()};
}

} // namespace ly
