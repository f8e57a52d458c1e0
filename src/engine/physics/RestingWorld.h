#pragma once
// The dynamics world of a scene: Bullet's own, except that what sleeps costs next to nothing.
//
// Bullet walks every body it holds several times a step (gravity, damping, islands, activation,
// motion states, forces), asleep or not. A body that sleeps alone - nothing that could wake it
// overlaps it and no joint holds it - is parked: it leaves the world's body lists but keeps its
// place in the broadphase, so rays, triggers and contacts still find it. It comes back before
// anything could tell the difference: when something that moves starts to overlap it, when it
// is woken (a push, a move, a change of its fields: whoever wakes a body unparks it), or when
// it leaves the world. While parked, its pairs with the resting ground under it are out of the
// pair cache too, so that the passes over pairs and contacts do not grow with what rests.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace ly {

class RestingWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    /// Parks the bodies that fell asleep alone since the last call.
    void parkSleepers();
    /// A pair of objects starts to overlap in the broadphase (from the pair filter): a parked
    /// body that meets one that joins islands comes back before contacts are looked at.
    void overlapping(const btCollisionObject* a, const btCollisionObject* b);
    /// Puts a parked body back in the lists at once (no-op for one that is not parked). Whatever
    /// wakes a body calls it: a parked body that is only activated stays out of the step.
    void unpark(btRigidBody* body);
    bool parked(const btCollisionObject* o) const;
    /// A trigger zone of the world rests between moves, so that what sleeps inside it is not
    /// tested against it each step: placed or moved, it is awake for the next step (its contacts
    /// with all inside are found afresh), then at rest again.
    void stir(btCollisionObject* o);
    /// Puts a static object (a collider without a body, a trigger riding on a body) at rest or
    /// wakes it. At rest it also leaves the world's object list after the step (Bullet walks that
    /// list several times a step; rays, pairs and contacts go by the broadphase, where it stays);
    /// woken, it is back in the list at once.
    void setResting(btCollisionObject* o, bool resting);

    void removeRigidBody(btRigidBody* body) override;
    void removeCollisionObject(btCollisionObject* o) override;
    void performDiscreteCollisionDetection() override;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    bool park(btRigidBody* body);
    void unparkMet();
    void restStatics();
    void unrest(btCollisionObject* o);

    std::vector<btRigidBody*> parked_;
    std::vector<btRigidBody*> met_; // parked bodies a new overlap reached
    std::vector<btCollisionObject*> stirred_;
    std::vector<btCollisionObject*> toRest_; // static objects put at rest since the last step
};

} // namespace ly
