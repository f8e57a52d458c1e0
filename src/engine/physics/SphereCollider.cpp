/*
 * Registers a sphere collider's radius with its limits and checks, and computes the volume from
 * that radius alone.
 */
#include "platform/SphereCollider.h"

#include "engine/physics/ColliderFields.h"

namespace ly {

void SphereCollider::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, SphereCollider);
    colliderFields(b) LY_FIELD(radius).range(0, 1e4).unit("m")
        .validate([](SphereCollider& c, std::vector<FieldProblem>& out) {
            checkColliderCommon(c, out);
            // Negated so that a NaN radius is refused too.
            if (!(c.radius > 0)) out.push_back({"radius", "must be above 0"});
        });
}

float SphereCollider::volume() const { return 4.0f / 3.0f * kPi * radius * radius * radius; }

} // namespace ly
