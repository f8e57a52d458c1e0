#include "missions/levelsecme.h"

#include "missions/ScreenEvent.h"
#include "platform/Reflect.h"

namespace ly {

void levelsecme::onFirstFrame() { logScreenEvent("LevelSecmeEkran"); }

void levelsecme::registerType(TypeRegistry& r) { LY_TYPE(r, levelsecme); }

} // namespace ly
