/*
 * Registers the capsule's editable fields with their checks and computes its unscaled volume.
 */
#include "platform/CapsuleCollider.h"

#include "engine/physics/ColliderFields.h"

namespace ly {

void CapsuleCollider::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, CapsuleCollider);
    colliderFields(b)
        LY_FIELD(radius).range(0, 1e4).unit("m")
        LY_FIELD(height).range(0, 1e4).unit("m")
        LY_ENUM(direction, {"X", "Y", "Z"})
        .validate([](CapsuleCollider& c, std::vector<FieldProblem>& out) {
            checkColliderCommon(c, out);
            if (!(c.radius > 0)) out.push_back({"radius", "must be above 0"});
            if (!(c.height > 0)) out.push_back({"height", "must be above 0"});
        });
}

// height counts both round ends. Radius 0.5 and height 2 leave a straight part of 1, giving about
// 1.31; a height of 2 * radius or less gives a plain sphere.
float CapsuleCollider::volume() const {
    float straight = height > 2 * radius ? height - 2 * radius : 0;
    return kPi * radius * radius * (straight + 4.0f / 3.0f * radius);
}

} // namespace ly
