/*
 * Publishes the crane carrier's fields to the type registry, placing blockCarController between
 * the shared horn and governor groups.
 */
#include "vehicles/CarControllerCrane.h"

#include "platform/AudioSource.h"
#include "platform/KeyController.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"

namespace ly {

void CarControllerCrane::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, CarControllerCrane);
    registerDriveFields(b);
    registerHornFields(b);
    b LY_FIELD(blockCarController);
    registerGovernorFields(b);
}

} // namespace ly
