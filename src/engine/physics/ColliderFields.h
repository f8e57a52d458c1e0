#pragma once
// The fields and checks every collider type shares, registered by each type.
#include "platform/Collider.h"
#include "platform/Reflect.h"

namespace ly {

void checkColliderCommon(const Collider& c, std::vector<FieldProblem>& out);

template <class C>
TypeBuilder<C>& colliderFields(TypeBuilder<C>& b) {
    return b LY_FIELD(isTrigger)
        LY_FIELD(friction).range(0, 100)
        LY_FIELD(bounciness).range(0, 1)
        LY_FIELD(center).range(-1e4, 1e4).unit("m");
}

} // namespace ly
