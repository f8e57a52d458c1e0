#include "vehicles/CarControllerBase.h"

namespace ly {

float CarControllerBase::enginePitch() const { return 1; }
void CarControllerBase::setEnginePitch(float) {}
float CarControllerBase::bodySpeed() const { return 0; }

void CarControllerBase::onFirstFrame() {}
void CarControllerBase::onPhysicsStep() {}
void CarControllerBase::onFrame() {}

} // namespace ly
