#include "cameras/ViewRay.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Physics.h"

namespace ly {

namespace {
constexpr int kMaxSkips = 8;      // own parts looked through before the ray gives up
constexpr float kStepPast = 0.01f; // m, how far past an own part the ray starts again

const Node* topOf(const Node* n) {
    while (n && n->parent()) n = n->parent();
    return n;
}
} // namespace

Vec3 ViewRay::pullIn(Vec3 pivot, Vec3 wanted, const Node* watched, float margin, float minDistance) {
    Vec3 ray = wanted - pivot;
    float length = ray.length();
    if (length < 1e-4f) return wanted;
    Vec3 dir = ray * (1.0f / length);
    const Node* own = topOf(watched);
    float travelled = 0;
    for (int i = 0; i < kMaxSkips && travelled < length; ++i) {
        RaycastHit hit;
        if (!Physics::raycast(pivot + dir * travelled, dir, hit, length - travelled)) return wanted;
        float at = travelled + hit.distance;
        const Node* hitRoot = hit.collider ? topOf(&hit.collider->node()) : nullptr;
        if (own && hitRoot == own) {
            travelled = at + kStepPast;
            continue;
        }
        float keep = std::max(at - margin, std::min(minDistance, length));
        return pivot + dir * keep;
    }
    return wanted;
}

} // namespace ly
