// Component types and module of this subsystem.
#include "engine/EngineTypes.h"
#include "engine/core/Module.h"
#include "platform/Reflect.h"

namespace ly {

void registerRenderTypes(TypeRegistry&) {}

std::unique_ptr<Module> makeRenderModule(bool windowed) {
    return nullptr;
}

} // namespace ly
