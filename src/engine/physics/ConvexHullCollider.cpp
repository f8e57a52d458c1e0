/*
 * Registers the hull's points, refuses at load those that enclose no volume, and computes the
 * volume without the node's scale.
 */
#include "platform/ConvexHullCollider.h"

#include <string>

#include "engine/physics/ColliderFields.h"
#include "engine/physics/ColliderShapes.h"

namespace ly {

void ConvexHullCollider::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, ConvexHullCollider);
    colliderFields(b) LY_FIELD(points)
        .validate([](ConvexHullCollider& c, std::vector<FieldProblem>& out) {
            checkColliderCommon(c, out);
            // The count is tested first because hullVolume also returns 0 below four points, which
            // would be misreported as a flat hull.
            if (c.points.size() < 4)
                out.push_back({"points", "a convex hull needs at least 4 points, got " +
                                             std::to_string(c.points.size())});
            else if (!(c.volume() > 1e-9f))
                out.push_back({"points", "the points lie in one plane (the hull has no volume)"});
        });
}

float ConvexHullCollider::volume() const { return hullVolume(points); }

} // namespace ly
