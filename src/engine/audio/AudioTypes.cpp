// Component types and module of this subsystem.
#include "engine/EngineTypes.h"
#include "engine/core/Module.h"
#include "platform/Reflect.h"

namespace ly {

void registerAudioTypes(TypeRegistry&) {}

std::unique_ptr<Module> makeAudioModule(bool silent) {
    return nullptr;
}

} // namespace ly
