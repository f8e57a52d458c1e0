/*
 * Builds a fixed yard of crates, trigger zones and a swinging load straight on Bullet and steps
 * it, as a baseline without engine code. The constructor fills the world through two helpers that
 * keep ownership of shapes and bodies, since Bullet itself holds only raw pointers. Each step may
 * first nudge the crates to keep them from sleeping, then advances the world once. The destructor
 * takes everything out of the world before the members die.
 */
#include "engine/physics/PhysicsRawYard.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace ly {

void rawYardBoxPosition(int i, float& x, float& y, float& z) {
    x = -60.0f + 2.0f * float(i % 60);
    y = 0.5f;
    z = 10.0f + 2.0f * float(i / 60);
}

// Ten to a row, 4 m apart: trigger 13 stands at x = -7, z = 15. The odd coordinates centre a 3 m
// wide zone between four crate places, as trigger 0 at (-19, 11) spans x -20 and -18, z 10 and 12.
void rawYardTriggerPosition(int i, float& x, float& y, float& z) {
    x = -19.0f + 4.0f * float(i % 10);
    y = 1.0f;
    z = 11.0f + 4.0f * float(i / 10);
}

// Member order matters: the world is built from the four members above it and must be destroyed
// before them.
struct PhysicsRawYard::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> boxes;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    float h = 0.02f;
    bool awake = true;

    // Makes a body, adds it to the world and keeps it in objects; the returned pointer is not
    // owning. Mass 0 makes it static, with zero inertia.
    btRigidBody* body(btCollisionShape* s, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) s->calculateLocalInertia(mass, inertia);
        auto b = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, s, inertia));
        // There is no motion state to supply a pose, so it is set here, before addRigidBody
        // computes the bounds for the broadphase.
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        b->setSleepingThresholds(0.05f, 0.05f); // the engine's thresholds
        btRigidBody* raw = b.get();
        world.addRigidBody(raw);
        objects.push_back(std::move(b));
        return raw;
    }
    // Takes ownership of s, so that one shape can serve many bodies.
    btCollisionShape* shape(btCollisionShape* s) {
        shapes.emplace_back(s);
        return s;
    }
};

PhysicsRawYard::PhysicsRawYard(int boxes, int triggers, float h, bool awake)
    : impl_(std::make_unique<Impl>()) {
    Impl& y = *impl_;
    y.h = h;
    y.awake = awake;
    y.world.setGravity(btVector3(0, -9.81f, 0));
    // Half extents, so this slab is 1 m thick and centred at -0.5, which puts its top at y = 0.
    y.body(y.shape(new btBoxShape(btVector3(200, 0.5f, 200))), 0, btVector3(0, -0.5f, 0));
    btCollisionShape* crate = y.shape(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
    for (int i = 0; i < boxes; ++i) {
        float x, py, z;
        rawYardBoxPosition(i, x, py, z);
        y.boxes.push_back(y.body(crate, 10, btVector3(x, py, z)));
    }
    btCollisionShape* zone = y.shape(new btBoxShape(btVector3(1.5f, 1, 1.5f)));
    for (int i = 0; i < triggers; ++i) {
        float x, py, z;
        rawYardTriggerPosition(i, x, py, z);
        auto t = std::make_unique<btCollisionObject>();
        t->setCollisionShape(zone);
        // Overlaps are still detected, but the solver pushes nothing out of the zone.
        t->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        t->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, py, z)));
        // With this mask a zone pairs with the crates but not with the ground, which Bullet files
        // under StaticFilter, nor with other zones.
        y.world.addCollisionObject(t.get(), btBroadphaseProxy::SensorTrigger,
                                   btBroadphaseProxy::DefaultFilter);
        y.objects.push_back(std::move(t));
    }
    // The hook on its rope under a kinematic head, and a load fixed under the hook.
    btRigidBody* head = y.body(y.shape(new btSphereShape(0.1f)), 0, btVector3(0, 20, -10));
    head->setCollisionFlags(head->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    head->setActivationState(DISABLE_DEACTIVATION);
    btRigidBody* hook = y.body(y.shape(new btSphereShape(0.15f)), 100, btVector3(0, 20, -10));
    btRigidBody* load = y.body(y.shape(new btBoxShape(btVector3(0.75f, 0.5f, 0.75f))), 1000,
                               btVector3(0, 15.8f, -10));
    auto rope = std::make_unique<btGeneric6DofSpring2Constraint>(
        *hook, *head, btTransform::getIdentity(), btTransform::getIdentity(), RO_XYZ);
    // Equal limits lock an axis, so only y has play, 3 m either way. Hook and head start at the
    // same point, so the hook drops before the rope goes taut.
    rope->setLinearLowerLimit(btVector3(0, -3, 0));
    rope->setLinearUpperLimit(btVector3(0, 3, 0));
    // A lower limit above the upper one means a free axis in Bullet: the hook may swing about x
    // and z, while y at 0..0 is locked.
    rope->setAngularLowerLimit(btVector3(1, 0, 1));
    rope->setAngularUpperLimit(btVector3(-1, 0, -1));
    // The frame 4.2 m below the hook matches the load's start, 20 - 4.2 = 15.8, so the joint
    // begins without error to correct.
    auto weld = std::make_unique<btFixedConstraint>(
        *load, *hook, btTransform::getIdentity(),
        btTransform(btQuaternion::getIdentity(), btVector3(0, -4.2f, 0)));
    for (auto* c : {static_cast<btTypedConstraint*>(rope.get()), static_cast<btTypedConstraint*>(weld.get())}) {
        c->setOverrideNumSolverIterations(100);
        // The true turns off collision between the joined bodies; hook and head start inside each
        // other and would otherwise be pushed apart.
        y.world.addConstraint(c, true);
    }
    y.joints.push_back(std::move(rope));
    y.joints.push_back(std::move(weld));
    hook->setLinearVelocity(btVector3(1, 0, 0));
}

// Joints go first, because removing one also updates the bodies it links. The objects must leave
// before Impl's members are destroyed: the world is declared earlier, so it outlives them and
// would be left with dangling pointers.
PhysicsRawYard::~PhysicsRawYard() {
    Impl& y = *impl_;
    for (auto& j : y.joints) y.world.removeConstraint(j.get());
    for (auto& o : y.objects) y.world.removeCollisionObject(o.get());
}

void PhysicsRawYard::step() {
    Impl& y = *impl_;
    if (y.awake)
        for (btRigidBody* b : y.boxes) { // kept awake by a feather of a force, as in the engine
            // Negligible beside a crate's weight of about 98 N. Bullet clears forces after the
            // step, so it is applied anew each time.
            b->applyCentralForce(btVector3(0, 0.001f, 0));
            b->activate(true);
        }
    // Zero substeps makes Bullet take exactly one step of length h, with no leftover time carried
    // over.
    y.world.stepSimulation(y.h, 0, y.h);
}

// Height of the centre, so about 0.5 for a crate at rest; 0 when there are no boxes.
float PhysicsRawYard::firstBoxHeight() const {
    return impl_->boxes.empty() ? 0 : impl_->boxes[0]->getWorldTransform().getOrigin().y();
}

int PhysicsRawYard::sleepingBoxes() const {
    int n = 0;
    for (btRigidBody* b : impl_->boxes) n += b->getActivationState() == ISLAND_SLEEPING;
    return n;
}

} // namespace ly
