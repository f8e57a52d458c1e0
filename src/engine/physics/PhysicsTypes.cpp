// Component types and module of this subsystem.
#include "engine/EngineTypes.h"
#include "engine/core/Module.h"
#include "platform/Reflect.h"

namespace ly {

void registerPhysicsTypes(TypeRegistry&) {}

std::unique_ptr<Module> makePhysicsModule() {
    return nullptr;
}

} // namespace ly
