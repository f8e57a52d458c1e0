#include "vehicles/CarControllerCrane.h"

namespace ly {

void CarControllerCrane::registerType(TypeRegistry&) {}

} // namespace ly
