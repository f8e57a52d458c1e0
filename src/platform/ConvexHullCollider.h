#pragma once
/// The convex hull of a set of points (at least four, not all in one plane).
///   { "type": "ConvexHullCollider",
///     "points": [[0,0,0], [1,0,0], [0,1,0], [0,0,1]] }
#include <vector>

#include "platform/Collider.h"

namespace ly {

class ConvexHullCollider : public Collider {
public:
    std::vector<Vec3> points; ///< m, in the node's frame (offset by center, scaled by the node)

    static void registerType(TypeRegistry& r);
    float volume() const override;
};

} // namespace ly
