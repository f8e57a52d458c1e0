#include "mechanisms/MechanismTypes.h"

#include "mechanisms/MovePos.h"
#include "mechanisms/MovePos2.h"
#include "mechanisms/RotatePosA.h"
#include "mechanisms/RotatePosB.h"
#include "mechanisms/RotatePosC.h"
#include "mechanisms/moveposyeni.h"
#include "platform/Reflect.h"

namespace ly {

void registerMechanismTypes(TypeRegistry& r) {
    RotatePosA::registerType(r);
    RotatePosB::registerType(r);
    RotatePosC::registerType(r);
    MovePos::registerType(r);
    moveposyeni::registerType(r);
    MovePos2::registerType(r);
}

} // namespace ly
