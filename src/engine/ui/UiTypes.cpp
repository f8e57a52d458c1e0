// Component types and module of this subsystem.
#include "engine/EngineTypes.h"
#include "engine/core/Module.h"
#include "platform/Reflect.h"

namespace ly {

void registerUiTypes(TypeRegistry&) {}

std::unique_ptr<Module> makeUiModule() {
    return nullptr;
}

} // namespace ly
