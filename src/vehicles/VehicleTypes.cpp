/*
 * Adds the vehicle, trailer and driving-control component types to the caller's type registry,
 * through one function that passes the same registry to each class's static registerType. A new
 * component needs both its header above and a call in the list below: with the include alone the
 * file still compiles, but this function leaves the type unregistered.
 */
#include "vehicles/VehicleTypes.h"

#include "platform/Reflect.h"
#include "vehicles/AccelBtn.h"
#include "vehicles/Brake_btn.h"
#include "vehicles/Cabin.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/CouplingGuide.h"
#include "vehicles/HudModes.h"
#include "vehicles/NewCarController.h"
#include "vehicles/NewCarUserControl.h"
#include "vehicles/ONOFFTruckCrane.h"
#include "vehicles/RoadLoad.h"
#include "vehicles/SteeringWheel.h"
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
    SteeringWheel::registerType(r);
    NewCarController::registerType(r);
    NewCarUserControl::registerType(r);
    AccelBtn::registerType(r);
    Brake_btn::registerType(r);
    RoadLoad::registerType(r);
    CouplingGuide::registerType(r);
    HudModes::registerType(r);
    VehicleRecovery::registerType(r);
}

} // namespace ly
