/*
 * Registers the cylinder's size and direction, checks them at load, and gives its volume without
 * the node's scale.
 */
#include "platform/CylinderCollider.h"

#include "engine/physics/ColliderFields.h"

namespace ly {

void CylinderCollider::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, CylinderCollider);
    colliderFields(b)
        LY_FIELD(radius).range(0, 1e4).unit("m")
        LY_FIELD(height).range(0, 1e4).unit("m")
        LY_ENUM(direction, {"X", "Y", "Z"})
        .validate([](CylinderCollider& c, std::vector<FieldProblem>& out) {
            checkColliderCommon(c, out);
            // The range above admits 0, so zero is refused here; the negated test catches NaN as
            // well.
            if (!(c.radius > 0)) out.push_back({"radius", "must be above 0"});
            if (!(c.height > 0)) out.push_back({"height", "must be above 0"});
        });
}

float CylinderCollider::volume() const { return kPi * radius * radius * height; }

} // namespace ly
