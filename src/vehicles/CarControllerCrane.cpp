#include "vehicles/CarControllerCrane.h"

#include "platform/AudioSource.h"
#include "platform/KeyController.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"

namespace ly {

void CarControllerCrane::registerType(TypeRegistry& r) {
    auto b = r.add<CarControllerCrane>("CarControllerCrane");
    registerDriveFields(b);
    registerHornFields(b);
    b.field("blockCarController", &CarControllerCrane::blockCarController);
}

} // namespace ly
