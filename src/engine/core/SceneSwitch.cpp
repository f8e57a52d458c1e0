/*
 * Passes a scene's buttons on to SceneFlow and registers both methods by name for binding.
 */
#include "engine/core/SceneSwitch.h"

#include "platform/Reflect.h"
#include "platform/SceneFlow.h"

namespace ly {

void SceneSwitch::load(std::string sceneName) { SceneFlow::load(sceneName); }
void SceneSwitch::quit() { SceneFlow::quit(); }

void SceneSwitch::registerType(TypeRegistry& r) {
    LY_TYPE(r, SceneSwitch) LY_METHOD(load) LY_METHOD(quit);
}

} // namespace ly
