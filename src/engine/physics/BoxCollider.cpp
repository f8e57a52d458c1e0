/*
 * Registers the box's size field with its range and checks, and computes the volume from the three
 * edges alone.
 */
#include "platform/BoxCollider.h"

#include "engine/physics/ColliderFields.h"

namespace ly {

void BoxCollider::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, BoxCollider);
    colliderFields(b) LY_FIELD(size).range(0, 1e4).unit("m")
        .validate([](BoxCollider& c, std::vector<FieldProblem>& out) {
            checkColliderCommon(c, out);
            // The negated test also rejects an edge that is NaN.
            if (!(c.size.x > 0 && c.size.y > 0 && c.size.z > 0))
                out.push_back({"size", "every edge must be above 0"});
        });
}

float BoxCollider::volume() const { return size.x * size.y * size.z; }

} // namespace ly
