#include "vehicles/CarControllerCrane.h"

#include "crane/KeyController.h"
#include "platform/AudioSource.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"

namespace ly {

void CarControllerCrane::registerType(TypeRegistry& r) {
    auto b = r.add<CarControllerCrane>("CarControllerCrane");
    registerDriveFields(b);
    registerHornFields(b);
    b.field("blockCarController", &CarControllerCrane::blockCarController);
    registerGovernorFields(b);
}

} // namespace ly
