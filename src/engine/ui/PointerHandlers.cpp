/*
 * Registers PointerHandlers for reflection, with no fields or methods listed.
 */
#include "platform/ui/PointerHandlers.h"

#include "platform/Reflect.h"

namespace ly {

void PointerHandlers::registerType(TypeRegistry& r) { LY_TYPE(r, PointerHandlers); }

} // namespace ly
