#include "app/GameTypes.h"

#include "engine/EngineTypes.h"
#include "platform/Reflect.h"

namespace ly {

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerEngineTypes();
    auto& r = TypeRegistry::global();
    registerCraneTypes(r);
    registerVehicleTypes(r);
    registerCameraTypes(r);
    registerMechanismTypes(r);
    registerMissionTypes(r);
}

} // namespace ly
