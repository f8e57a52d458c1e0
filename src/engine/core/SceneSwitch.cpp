#include "engine/core/SceneSwitch.h"

#include "platform/Reflect.h"
#include "platform/SceneFlow.h"

namespace ly {

void SceneSwitch::load(std::string sceneName) { SceneFlow::load(sceneName); }
void SceneSwitch::quit() { SceneFlow::quit(); }

void SceneSwitch::registerType(TypeRegistry& r) {
    r.add<SceneSwitch>("SceneSwitch").method("load", &SceneSwitch::load).method("quit", &SceneSwitch::quit);
}

} // namespace ly
