/*
 * Hands the registry on to ControlsScreen, which registers its own members.
 */
#include "controls/ControlsTypes.h"

#include "controls/ControlsScreen.h"
#include "platform/Reflect.h"

namespace ly {

void registerControlsTypes(TypeRegistry& r) { ControlsScreen::registerType(r); }

} // namespace ly
