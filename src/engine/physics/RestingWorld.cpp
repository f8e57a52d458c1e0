#include "engine/physics/RestingWorld.h"

namespace ly {

namespace {
constexpr int kParked = 1; // user index 3 of a parked body (Bullet's default is -1)

// What may wake a sleeping body it touches: a dynamic body joins its island, a kinematic one
// pushes it awake, and a solid static collider that is awake (moved) makes contact with it.
// Triggers and resting ground never do.
bool mayWake(const btCollisionObject* o) {
    return !o->isStaticObject() || (o->isActive() && o->hasContactResponse());
}

struct NeighbourTest final : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    bool alone = true;
    bool process(const btBroadphaseProxy* p) override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (o && o != self && mayWake(o)) alone = false;
        return alone;
    }
};

// Stable removal of what the predicate picks, so that the bodies left keep Bullet's order.
template <class T, class Pick>
void removeKeepingOrder(btAlignedObjectArray<T*>& a, Pick pick) {
    int kept = 0;
    for (int i = 0; i < a.size(); ++i)
        if (!pick(a[i])) a[kept++] = a[i];
    a.resize(kept);
}
} // namespace

bool RestingWorld::parked(const btCollisionObject* o) const { return o->getUserIndex3() == kParked; }

bool RestingWorld::parkable(btRigidBody* body) {
    if (body->isStaticOrKinematicObject() || body->getActivationState() != ISLAND_SLEEPING ||
        body->getNumConstraintRefs() > 0 || !body->getBroadphaseHandle())
        return false;
    NeighbourTest test;
    test.self = body;
    const btBroadphaseProxy* p = body->getBroadphaseHandle();
    getBroadphase()->aabbTest(p->m_aabbMin, p->m_aabbMax, test);
    return test.alone;
}

void RestingWorld::parkSleepers() {
    bool any = false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!parkable(body)) continue;
        body->setUserIndex3(kParked);
        parked_.push_back(body);
        any = true;
    }
    if (!any) return;
    auto isParked = [this](const btCollisionObject* o) { return parked(o); };
    removeKeepingOrder(m_nonStaticRigidBodies, isParked);
    removeKeepingOrder(m_collisionObjects, isParked);
    for (int i = 0; i < m_collisionObjects.size(); ++i) m_collisionObjects[i]->setWorldArrayIndex(i);
    for (btRigidBody* body : parked_) body->setWorldArrayIndex(-1);
}

void RestingWorld::unpark(btRigidBody* body) {
    if (!body || !parked(body)) return;
    body->setUserIndex3(-1);
    std::erase(parked_, body);
    body->setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(body);
    m_nonStaticRigidBodies.push_back(body);
}

void RestingWorld::overlapping(const btCollisionObject* a, const btCollisionObject* b) {
    if (parked(a) && mayWake(b)) met_.push_back(btRigidBody::upcast(const_cast<btCollisionObject*>(a)));
    if (parked(b) && mayWake(a)) met_.push_back(btRigidBody::upcast(const_cast<btCollisionObject*>(b)));
}

// A parked body that was woken (by the game, or by a wheel before the step's motion) is back
// before Bullet would first have treated it as awake.
void RestingWorld::unparkWoken() {
    for (size_t i = parked_.size(); i-- > 0;)
        if (parked_[i]->isActive()) unpark(parked_[i]);
}

void RestingWorld::unparkMet() {
    for (btRigidBody* body : met_) unpark(body);
    met_.clear();
}

void RestingWorld::applyGravity() {
    unparkWoken();
    btDiscreteDynamicsWorld::applyGravity();
}

void RestingWorld::removeRigidBody(btRigidBody* body) {
    unpark(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void RestingWorld::removeCollisionObject(btCollisionObject* o) {
    unpark(btRigidBody::upcast(o));
    btDiscreteDynamicsWorld::removeCollisionObject(o);
}

// Bullet's own order; parked bodies that a new overlap reached are back before contacts.
void RestingWorld::performDiscreteCollisionDetection() {
    updateAabbs();
    computeOverlappingPairs();
    unparkMet();
    if (btDispatcher* d = getDispatcher())
        d->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo(),
                                     m_dispatcher1);
}

// Bullet damps and predicts every dynamic body before each step, asleep or not; a sleeping body
// has no velocity, so that work changes nothing and grows with all that rests.
void RestingWorld::predictUnconstraintMotion(btScalar timeStep) {
    unparkWoken();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

} // namespace ly
