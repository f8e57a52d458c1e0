/*
 * Answers service lookups from the current engine's registry, or null without an engine.
 */
#include "engine/core/ServiceRegistry.h"

#include "engine/core/Engine.h"
#include "platform/Services.h"

namespace ly {

void* Services::find(std::type_index kind) {
    Engine* e = Engine::current();
    return e ? e->services().find(kind) : nullptr;
}

} // namespace ly
