// Registers this folder's behaviours.
#include "app/GameTypes.h"
#include "platform/Reflect.h"

namespace ly {

void registerCameraTypes(TypeRegistry&) {}

} // namespace ly
