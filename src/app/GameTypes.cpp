/*
 * Fills the global type registry, engine types first and then the game's, and does so only on the
 * first call.
 */
#include "app/GameTypes.h"

#include "cameras/CameraTypes.h"
#include "controls/ControlsTypes.h"
#include "crane/CraneTypes.h"
#include "engine/EngineTypes.h"
#include "mechanisms/MechanismTypes.h"
#include "missions/MissionTypes.h"
#include "platform/Reflect.h"
#include "services/ServiceTypes.h"
#include "vehicles/VehicleTypes.h"

namespace ly {

void registerAllTypes() {
    // Later calls return early, so callers such as makeEngine can call this each time.
    static bool done = false;
    if (done) return;
    done = true;
    registerEngineTypes();
    auto& r = TypeRegistry::global();
    registerCraneTypes(r);
    registerVehicleTypes(r);
    registerCameraTypes(r);
    registerServiceTypes(r);
    registerMechanismTypes(r);
    registerMissionTypes(r);
    registerControlsTypes(r);
}

} // namespace ly
