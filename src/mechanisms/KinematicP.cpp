/*
 * Realigns both strut ends in the after-frame pass, so mounts moved by an onFrame are already in
 * place.
 */
#include "mechanisms/KinematicP.h"

#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/StrutPair.h"

namespace ly {

void KinematicP::registerType(TypeRegistry& r) {
    LY_TYPE(r, KinematicP)
        LY_REF(Stan_1, Required)
        LY_REF(Stan_2, Required)
        LY_FIELDS(_stan_1_pos, _stan_2_pos);
}

void KinematicP::onAfterFrame() { alignStrutPair(Stan_1.get(), Stan_2.get()); }

} // namespace ly
