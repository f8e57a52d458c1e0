/*
 * Registers the engine's component types in the global registry and fills an engine with the
 * modules a ModuleChoice asks for. Registration does its work on the first call only; later calls
 * return at the flag.
 */
#include "engine/EngineTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneSwitch.h"
#include "engine/levels/LoadingScreen.h"
#include "engine/window/GamepadModule.h"
#include "platform/Reflect.h"

namespace ly {

void registerEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& r = TypeRegistry::global();
    registerCoreTypes(r);
    registerPhysicsTypes(r);
    registerRenderTypes(r);
    registerUiTypes(r);
    registerAudioTypes(r);
    registerServiceProviderTypes(r);
}

void registerCoreTypes(TypeRegistry& r) {
    SceneSwitch::registerType(r);
    LoadingScreen::registerType(r);
}

void addStandardModules(Engine& e, const ModuleChoice& c) {
    if (c.physics) e.addModule(makePhysicsModule());
    if (c.ui) e.addModule(makeUiModule());
    // Only a windowed game asks for the sound card; other runs get the silent device, whose
    // sources still keep their state.
    if (c.audio) e.addModule(makeAudioModule(!c.windowed));
    if (c.levels) e.addModule(makeLevelModule(e));
    if (c.render) e.addModule(makeRenderModule(c.windowed));
    if (c.windowed) e.addModule(std::make_unique<GamepadModule>()); // a player's pads; runs stay scripted
    if (c.services) addServiceModules(e, c.windowed);
}

} // namespace ly
