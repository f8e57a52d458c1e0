#include "engine/physics/RestingWorld.h"

#include <algorithm>

namespace ly {

namespace {
// User index 3 of a body (Bullet's default is -1): parked, or asleep and found not alone (in a
// stack, say), which is not looked at again until it has woken.
constexpr int kParked = 1;
constexpr int kAsleepInCompany = 2;

// What may wake a sleeping body it touches: a dynamic body joins its island, a kinematic one
// pushes it awake, and a solid static collider that is awake (moved) makes contact with it.
// Triggers and resting ground never do.
bool mayWake(const btCollisionObject* o) {
    return !o->isStaticObject() || (o->isActive() && o->hasContactResponse());
}

// Solid static geometry at rest (the ground a parked body lies on): its pairs with a parked body
// leave the pair cache while the body is parked, so that no pass over pairs or contacts sees them.
bool restingSolid(const btCollisionObject* o) {
    return o->isStaticObject() && !o->isActive() && o->hasContactResponse();
}

// Whether anything that may wake the body overlaps it, and which resting solids do.
struct NeighbourTest final : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    bool alone = true;
    btAlignedObjectArray<btBroadphaseProxy*> solids;
    bool process(const btBroadphaseProxy* p) override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (!o || o == self) return true;
        if (mayWake(o)) alone = false;
        else if (restingSolid(o)) solids.push_back(const_cast<btBroadphaseProxy*>(p));
        return true;
    }
    NeighbourTest(btBroadphaseInterface& broadphase, const btCollisionObject* body) : self(body) {
        const btBroadphaseProxy* p = body->getBroadphaseHandle();
        broadphase.aabbTest(p->m_aabbMin, p->m_aabbMax, *this);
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

// Parks the body if it sleeps alone; its pairs with the ground under it leave the pair cache.
bool RestingWorld::park(btRigidBody* body) {
    if (body->getActivationState() != ISLAND_SLEEPING) {
        if (body->getUserIndex3() == kAsleepInCompany) body->setUserIndex3(-1);
        return false;
    }
    if (body->isStaticOrKinematicObject() || body->getNumConstraintRefs() > 0 ||
        !body->getBroadphaseHandle() || body->getUserIndex3() == kAsleepInCompany)
        return false;
    NeighbourTest test(*getBroadphase(), body);
    if (!test.alone) {
        body->setUserIndex3(kAsleepInCompany);
        return false;
    }
    body->setUserIndex3(kParked);
    body->setIslandTag(-1);
    parked_.push_back(body);
    for (int i = 0; i < test.solids.size(); ++i)
        getPairCache()->removeOverlappingPair(body->getBroadphaseHandle(), test.solids[i], getDispatcher());
    return true;
}

void RestingWorld::stir(btCollisionObject* o) {
    o->forceActivationState(ACTIVE_TAG);
    if (std::find(stirred_.begin(), stirred_.end(), o) == stirred_.end()) stirred_.push_back(o);
}

void RestingWorld::parkSleepers() {
    for (btCollisionObject* o : stirred_) o->forceActivationState(ISLAND_SLEEPING);
    stirred_.clear();
    bool any = false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) any |= park(m_nonStaticRigidBodies[i]);
    if (!any) return;
    auto isParked = [this](const btCollisionObject* o) { return parked(o); };
    removeKeepingOrder(m_nonStaticRigidBodies, isParked);
    removeKeepingOrder(m_collisionObjects, isParked);
    for (int i = 0; i < m_collisionObjects.size(); ++i) m_collisionObjects[i]->setWorldArrayIndex(i);
    for (btRigidBody* body : parked_) body->setWorldArrayIndex(-1);
}

// Back in the lists, with its pairs with the ground it lies on: their contacts are found afresh
// in the next step (a lone body at rest needs no memory of them to stay at rest).
void RestingWorld::unpark(btRigidBody* body) {
    if (!body || !parked(body)) return;
    body->setUserIndex3(-1);
    std::erase(parked_, body);
    body->setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(body);
    m_nonStaticRigidBodies.push_back(body);
    NeighbourTest test(*getBroadphase(), body);
    for (int i = 0; i < test.solids.size(); ++i)
        getPairCache()->addOverlappingPair(body->getBroadphaseHandle(), test.solids[i]);
}

void RestingWorld::overlapping(const btCollisionObject* a, const btCollisionObject* b) {
    if (parked(a) && mayWake(b)) met_.push_back(btRigidBody::upcast(const_cast<btCollisionObject*>(a)));
    if (parked(b) && mayWake(a)) met_.push_back(btRigidBody::upcast(const_cast<btCollisionObject*>(b)));
}

void RestingWorld::unparkMet() {
    for (btRigidBody* body : met_) unpark(body);
    met_.clear();
}

void RestingWorld::removeRigidBody(btRigidBody* body) {
    unpark(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void RestingWorld::removeCollisionObject(btCollisionObject* o) {
    unpark(btRigidBody::upcast(o));
    std::erase(stirred_, o);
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
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

} // namespace ly
