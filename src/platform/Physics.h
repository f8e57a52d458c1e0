#pragma once
/// Queries of the active scene's physics world.
#include <cmath>
#include <functional>

#include "platform/Math.h"

namespace ly {

class Collider;
class RigidBody;

struct RaycastHit {
    Vec3 point;               ///< m, world space
    Vec3 normal;              ///< unit, world space, facing the ray's origin
    float distance = 0;       ///< m from the origin
    Collider* collider = nullptr;
    /// The hit collider's body, nullptr when it is static.
    RigidBody* rigidbody() const;
};

namespace Physics {
/// The nearest solid collider along a ray (triggers are never hit). direction need not be
/// unit. ignore: a body whose colliders the ray passes through (e.g. the caster's own).
/// False (and hit untouched) when nothing is within maxDistance.
bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = INFINITY,
             const RigidBody* ignore = nullptr);
/// The nearest solid collider along a ray that lookThrough does not pass (a machine's own
/// parts, what hangs on a hook); hit.distance counts from origin. False when there is none.
bool raycastPast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                 const std::function<bool(const Collider&)>& lookThrough);
/// Gravity of the active scene, m/s².
Vec3 gravity();
} // namespace Physics

} // namespace ly
