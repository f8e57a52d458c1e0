#pragma once
/// Registration of the engine's own component types and construction of its modules.
#include <memory>

namespace ly {

class Engine;
class TypeRegistry;
class Module;

// Each subsystem registers its component types (defined in its own folder).
void registerCoreTypes(TypeRegistry& r);
void registerPhysicsTypes(TypeRegistry& r);
void registerRenderTypes(TypeRegistry& r);
void registerUiTypes(TypeRegistry& r);
void registerAudioTypes(TypeRegistry& r);
void registerServiceProviderTypes(TypeRegistry& r);
/// All of the above, once per process.
void registerEngineTypes();

// Module factories, each defined in its subsystem folder.
std::unique_ptr<Module> makePhysicsModule();
std::unique_ptr<Module> makeUiModule();
/// silent: a device that keeps every source's state but plays nothing (headless, tests).
std::unique_ptr<Module> makeAudioModule(bool silent);
/// The level configuration, profile and loading screen; the profile lives beside the settings.
std::unique_ptr<Module> makeLevelModule(Engine& e);
/// windowed false: offscreen rendering for screenshots.
std::unique_ptr<Module> makeRenderModule(bool windowed);

/// The local providers of adverts, analytics and messaging, the rating prompt and the address
/// opener (which starts the system's opener only when spawnOpener is set).
void addServiceModules(Engine& e, bool spawnOpener);

struct ModuleChoice {
    bool physics = true, ui = true, audio = true, levels = true, render = false, windowed = false;
    bool services = true;
};
/// Adds the chosen modules in frame order.
void addStandardModules(Engine& e, const ModuleChoice& choice);

} // namespace ly
