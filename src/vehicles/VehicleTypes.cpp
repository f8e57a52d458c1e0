#include "vehicles/VehicleTypes.h"

#include "platform/Reflect.h"
#include "vehicles/Cabin.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/CouplingGuide.h"
#include "vehicles/HudModes.h"
#include "vehicles/ONOFFTruckCrane.h"
#include "vehicles/RoadLoad.h"
#include "vehicles/Trailer.h"
#include "vehicles/Trailer2.h"
#include "vehicles/UISpeedTractor.h"
#include "vehicles/VehicleRecovery.h"

namespace ly {

void registerVehicleTypes(TypeRegistry& r) {
    UISpeedTractor::registerType(r);
    CarControllerTruck::registerType(r);
    CarControllerCrane::registerType(r);
    Trailer::registerType(r);
    ONOFFTruckCrane::registerType(r);
    Trailer2::registerType(r);
    Cabin::registerType(r);
    RoadLoad::registerType(r);
    CouplingGuide::registerType(r);
    HudModes::registerType(r);
    VehicleRecovery::registerType(r);
}

} // namespace ly
