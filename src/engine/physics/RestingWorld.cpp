#include "engine/physics/RestingWorld.h"

#include "engine/physics/Overlaps.h"

#include <algorithm>

namespace ly {

namespace {
// User index 3 of a body (Bullet's default is -1): parked, or asleep and found not alone (in a
// stack, say), which is not looked at again until it has woken.
constexpr int kParked = 1;
constexpr int kAsleepInCompany = 2;
constexpr int kRestingStatic = 3; // a static object out of the object list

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
struct Neighbours {
    bool alone = true;
    btAlignedObjectArray<btBroadphaseProxy*> solids;
};
Neighbours neighboursOf(btBroadphaseInterface& broadphase, const btCollisionObject* body) {
    Neighbours n;
    forEachOverlap(broadphase, body, [&](btBroadphaseProxy* p, const btCollisionObject* o) {
        if (mayWake(o)) n.alone = false;
        else if (restingSolid(o)) n.solids.push_back(p);
    });
    return n;
}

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
    Neighbours test = neighboursOf(*getBroadphase(), body);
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
    setResting(o, false);
    if (std::find(stirred_.begin(), stirred_.end(), o) == stirred_.end()) stirred_.push_back(o);
}

void RestingWorld::setResting(btCollisionObject* o, bool resting) {
    o->forceActivationState(resting ? ISLAND_SLEEPING : ACTIVE_TAG);
    if (resting) toRest_.push_back(o);
    else unrest(o);
}

void RestingWorld::unrest(btCollisionObject* o) {
    if (o->getUserIndex3() != kRestingStatic) return;
    o->setUserIndex3(-1);
    o->setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(o);
}

// Static objects still at rest leave the object list (they never wake by themselves: Bullet does
// not activate a static object).
void RestingWorld::restStatics() {
    for (btCollisionObject* o : toRest_)
        if (o->getWorldArrayIndex() >= 0 && !o->isActive() && !btRigidBody::upcast(o) &&
            o->isStaticObject() && o->getUserIndex3() != kRestingStatic)
            o->setUserIndex3(kRestingStatic);
    toRest_.clear();
}

void RestingWorld::parkSleepers() {
    for (btCollisionObject* o : stirred_) setResting(o, true);
    stirred_.clear();
    bool any = !toRest_.empty();
    restStatics();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) any |= park(m_nonStaticRigidBodies[i]);
    if (!any) return;
    auto isParked = [this](const btCollisionObject* o) { return parked(o); };
    removeKeepingOrder(m_nonStaticRigidBodies, isParked);
    removeKeepingOrder(m_collisionObjects, [this](btCollisionObject* o) {
        bool out = parked(o) || o->getUserIndex3() == kRestingStatic;
        if (out) o->setWorldArrayIndex(-1);
        return out;
    });
    for (int i = 0; i < m_collisionObjects.size(); ++i) m_collisionObjects[i]->setWorldArrayIndex(i);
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
    Neighbours test = neighboursOf(*getBroadphase(), body);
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
    unrest(o);
    std::erase(stirred_, o);
    std::erase(toRest_, o);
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
