#pragma once
// The fields and checks every collider type shares, registered by each type.
#include "platform/Collider.h"
#include "platform/Reflect.h"

namespace ly {

void checkColliderCommon(const Collider& c, std::vector<FieldProblem>& out);

template <class C>
TypeBuilder<C>& colliderFields(TypeBuilder<C>& b) {
    return b.template field<bool>("isTrigger", &Collider::isTrigger)
        .template field<float>("friction", &Collider::friction).range(0, 100)
        .template field<float>("bounciness", &Collider::bounciness).range(0, 1)
        .template field<Vec3>("center", &Collider::center).range(-1e4, 1e4).unit("m");
}

} // namespace ly
