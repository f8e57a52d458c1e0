#pragma once
// A quiet engine for benchmarks: every type registered, no log output, settings in /tmp.
#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"

namespace ly::bench {

/// realTime: runs as the windowed game does (not headless).
inline std::unique_ptr<Engine> quietEngine(const std::string& storeName, const ModuleChoice* modules,
                                           bool realTime = false) {
    registerAllTypes();
    EngineOptions o;
    o.headless = !realTime;
    o.dataDir = LIFTYARD_SOURCE_DATA;
    o.storeDir = "/tmp/" + storeName;
    o.logFile = "-";
    o.echoLog = false;
    auto e = std::make_unique<Engine>(o);
    if (modules) addStandardModules(*e, *modules);
    return e;
}

/// Every module a headless run has (physics, UI, audio).
inline const ModuleChoice& allModules() {
    static const ModuleChoice m;
    return m;
}

/// Physics only: what a physics step costs, without UI and audio.
inline std::unique_ptr<Engine> physicsEngine(const std::string& storeName) {
    ModuleChoice m;
    m.ui = m.audio = m.services = false;
    return quietEngine(storeName, &m);
}

} // namespace ly::bench
