#include "platform/ui/PointerHandlers.h"

#include "platform/Reflect.h"

namespace ly {

void PointerHandlers::registerType(TypeRegistry& r) { r.add<PointerHandlers>("PointerHandlers"); }

} // namespace ly
