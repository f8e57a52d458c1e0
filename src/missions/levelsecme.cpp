/*
 * Sends one level-start event, named for the level-select screen, on the component's first frame.
 */
#include "missions/levelsecme.h"

#include "services/MyQuizAnalytics.h"
#include "platform/Reflect.h"

namespace ly {

void levelsecme::onFirstFrame() { MyQuizAnalytics::LogLevelStartEvent("LevelSecmeEkran"); }

void levelsecme::registerType(TypeRegistry& r) { LY_TYPE(r, levelsecme); }

} // namespace ly
