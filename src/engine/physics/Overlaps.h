#pragma once
// What the broadphase finds around an object: every other object whose bounds meet its own.
#include <btBulletCollisionCommon.h>

namespace ly {

/// Calls f(proxy, object) for each other object whose bounds meet o's (o must be in a world).
template <class F>
void forEachOverlap(btBroadphaseInterface& broadphase, const btCollisionObject* o, F&& f) {
    struct Visit final : btBroadphaseAabbCallback {
        const btCollisionObject* self;
        F& f;
        Visit(const btCollisionObject* s, F& fn) : self(s), f(fn) {}
        bool process(const btBroadphaseProxy* p) override {
            auto* other = static_cast<const btCollisionObject*>(p->m_clientObject);
            if (other && other != self) f(const_cast<btBroadphaseProxy*>(p), other);
            return true;
        }
    } visit(o, f);
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    broadphase.aabbTest(p->m_aabbMin, p->m_aabbMax, visit);
}

} // namespace ly
