/*
 * Registers the mechanism classes in one call, each through its own static registerType on the
 * same registry. LoaderLinkage has no entry because it declares no registerType and only serves as
 * a base. A new mechanism class needs both its include and a line here to be registered with the
 * rest.
 */
#include "mechanisms/MechanismTypes.h"

#include "mechanisms/CarControllerEX.h"
#include "mechanisms/ForkController.h"
#include "mechanisms/FrontArrow.h"
#include "mechanisms/FrontBucket.h"
#include "mechanisms/FrontLift.h"
#include "mechanisms/HelpedFork.h"
#include "mechanisms/KinematicP.h"
#include "mechanisms/MovePos.h"
#include "mechanisms/MovePos2.h"
#include "mechanisms/MovingPlatform.h"
#include "mechanisms/RearArron.h"
#include "mechanisms/RotatePosA.h"
#include "mechanisms/RotatePosB.h"
#include "mechanisms/RotatePosC.h"
#include "mechanisms/Ticks.h"
#include "mechanisms/moveposyeni.h"
#include "platform/Reflect.h"

namespace ly {

// The registry is passed on by reference, so the entries collect in the caller's object.
void registerMechanismTypes(TypeRegistry& r) {
    RotatePosA::registerType(r);
    RotatePosB::registerType(r);
    RotatePosC::registerType(r);
    MovePos::registerType(r);
    moveposyeni::registerType(r);
    MovePos2::registerType(r);
    ForkController::registerType(r);
    MovingPlatform::registerType(r);
    KinematicP::registerType(r);
    HelpedFork::registerType(r);
    CarControllerEX::registerType(r);
    FrontArrow::registerType(r);
    FrontBucket::registerType(r);
    Ticks::registerType(r);
    FrontLift::registerType(r);
    RearArron::registerType(r);
}

} // namespace ly
