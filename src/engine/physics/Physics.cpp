/*
 * Answers ray and gravity queries by passing them to the Bullet world of the engine's current
 * scene, which is looked up afresh for each query. A raycast has that world take in pending
 * changes before the segment is tested. The look-through variant repeats the plain raycast from
 * just behind each collider the caller lets pass.
 */
#include "platform/Physics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsModule.h"
#include "platform/Collider.h"

namespace ly {

namespace {
constexpr float kLongestRay = 1e5f; // m; an "endless" ray stops here
BulletWorld* activeWorld() {
    Engine* e = Engine::current();
    PhysicsModule* m = PhysicsModule::current();
    return e && m && e->scene() ? &m->worldFor(*e->scene()) : nullptr;
}
} // namespace

RigidBody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      const RigidBody* ignore) {
    BulletWorld* w = activeWorld();
    float len = direction.length();
    // Written as negated comparisons so that NaN is refused along with zero; hit stays untouched
    // on every false return.
    if (!w || !(len > 0) || !(maxDistance > 0)) return false;
    w->prepareQuery(); // colliders added this frame count
    // Dividing by len makes any direction length do: direction (0, 0, 2) with maxDistance 10 gives
    // a factor of 5 and an end 10 m away.
    Vec3 to = origin + direction * (std::min(maxDistance, kLongestRay) / len);
    PhysicsWorld::RayHit r;
    if (!w->rayCast(toBt(origin), toBt(to), r, ignore)) return false;
    hit.point = fromBt(r.point);
    hit.normal = fromBt(r.normal);
    hit.distance = r.distance;
    hit.collider = r.collider;
    return true;
}

bool Physics::raycastPast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                          const std::function<bool(const Collider&)>& lookThrough) {
    constexpr int kMostPassed = 16;   // colliders looked through before the ray gives up
    constexpr float kStepPast = 0.01f; // m past a looked-through hit where the ray goes on
    float len = direction.length();
    if (!(len > 0)) return false;
    Vec3 dir = direction * (1.0f / len);
    float travelled = 0;
    for (int i = 0; i < kMostPassed && travelled < maxDistance; ++i) {
        RaycastHit h;
        if (!raycast(origin + dir * travelled, dir, h, maxDistance - travelled)) return false;
        if (h.collider && lookThrough(*h.collider)) {
            // The extra centimetre keeps the next ray off the same surface. With maxDistance 10
            // and a passed hit at 4 m, the next ray starts at 4.01 and may run 5.99 m.
            travelled += h.distance + kStepPast;
            continue;
        }
        // Back to a distance from the caller's origin: 2 m on a ray that began at 4.01 becomes
        // 6.01.
        h.distance += travelled;
        hit = h;
        return true;
    }
    return false;
}

Vec3 Physics::gravity() {
    BulletWorld* w = activeWorld();
    return w ? fromBt(w->gravity()) : Vec3{0, -9.81f, 0};
}

} // namespace ly
