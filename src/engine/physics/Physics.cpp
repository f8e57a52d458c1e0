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
    if (!w || !(len > 0) || !(maxDistance > 0)) return false;
    w->prepareQuery(); // colliders added this frame count
    Vec3 to = origin + direction * (std::min(maxDistance, kLongestRay) / len);
    PhysicsWorld::RayHit r;
    if (!w->rayCast(toBt(origin), toBt(to), r, ignore)) return false;
    hit.point = fromBt(r.point);
    hit.normal = fromBt(r.normal);
    hit.distance = r.distance;
    hit.collider = r.collider;
    return true;
}

Vec3 Physics::gravity() {
    BulletWorld* w = activeWorld();
    return w ? fromBt(w->gravity()) : Vec3{0, -9.81f, 0};
}

} // namespace ly
