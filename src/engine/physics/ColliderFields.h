#pragma once
// The fields and checks every collider type shares, registered by each type.
#include "platform/Collider.h"
#include "platform/Reflect.h"

namespace ly {

void checkColliderCommon(const Collider& c, std::vector<FieldProblem>& out);

template <class C>
TypeBuilder<C>& colliderFields(TypeBuilder<C>& b) {
    return b LY_FIELD(isTrigger)
        LY_FIELDS(friction, bounciness, center);
}

} // namespace ly
