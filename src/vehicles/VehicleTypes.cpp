#include "vehicles/VehicleTypes.h"

#include "platform/Reflect.h"
#include "vehicles/Cabin.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/ONOFFTruckCrane.h"
#include "vehicles/Trailer.h"
#include "vehicles/Trailer2.h"
#include "vehicles/UISpeedTractor.h"

namespace ly {

void registerVehicleTypes(TypeRegistry& r) {
    UISpeedTractor::registerType(r);
    CarControllerTruck::registerType(r);
    CarControllerCrane::registerType(r);
    Trailer::registerType(r);
    ONOFFTruckCrane::registerType(r);
    Trailer2::registerType(r);
    Cabin::registerType(r);
}

} // namespace ly
