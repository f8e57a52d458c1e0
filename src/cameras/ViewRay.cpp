/*
 * Shortens a camera's line of sight with one ray cast from the pivot, looking through colliders
 * that share the watched node's topmost ancestor.
 */
#include "cameras/ViewRay.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Physics.h"

namespace ly {

namespace {
const Node* topOf(const Node* n) {
    while (n && n->parent()) n = n->parent();
    return n;
}
} // namespace

Vec3 ViewRay::pullIn(Vec3 pivot, Vec3 wanted, const Node* watched, float margin, float minDistance) {
    Vec3 ray = wanted - pivot;
    float length = ray.length();
    if (length < 1e-4f) return wanted;
    const Node* own = topOf(watched);
    RaycastHit hit;
    auto ownPart = [own](const Collider& c) { return own && topOf(&c.node()) == own; };
    if (!Physics::raycastPast(pivot, ray, hit, length, ownPart)) return wanted;
    // A hit at 4 with margin 0.3 keeps 3.7. The floor is capped at the ray's length, so a 0.4 ray
    // with minDistance 0.5 does not push the camera past `wanted`.
    float keep = std::max(hit.distance - margin, std::min(minDistance, length));
    return pivot + ray * (keep / length);
}

} // namespace ly
