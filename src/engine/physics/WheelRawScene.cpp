/*
 * Runs a row of identical vehicles in a plain Bullet world and feeds their wheels to solveWheels.
 * The constructor builds ground, bodies and wheel settings; drive then only stores inputs, and
 * step advances the world once, which calls back into wheels before Bullet solves its own
 * constraints. There each wheel casts a ray down, turns the hit into a task and lets the shared
 * solve change the chassis velocities that Bullet then integrates. Wheel memory stays with its
 * vehicle between steps, while the task list is refilled each time.
 */
#include "engine/physics/WheelRawScene.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <vector>

#include "engine/physics/WheelDynamics.h"

namespace ly {

namespace {

// Misses the vehicle's own chassis.
struct SkipRay : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* skip;
    SkipRay(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestRayResultCallback(a, b), skip(s) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; // as the engine's rays
    }
    bool needsCollision(btBroadphaseProxy* p) const override {
        // The mounts lie inside the chassis box, so the ray starts within its own vehicle and must
        // not take it for ground.
        return p->m_clientObject != skip && ClosestRayResultCallback::needsCollision(p);
    }
};

struct Vehicle {
    std::unique_ptr<btRigidBody> body;
    WheelParams params[4];
    WheelMemory memory[4];
    btVector3 mount[4];
    float steer = 0;
};

} // namespace

struct WheelRawScene::Impl {
    float h;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(200, 0.5f, 200)};
    btBoxShape chassisShape{btVector3(0.9f, 0.3f, 2.0f)};
    std::unique_ptr<btRigidBody> ground;
    std::vector<Vehicle> vehicles;
    std::vector<WheelTask> tasks;

    explicit Impl(float step) : h(step) {}

    static void preSolve(btDynamicsWorld* w, btScalar dt) {
        static_cast<Impl*>(w->getWorldUserInfo())->wheels(float(dt));
    }

    void wheels(float dt) {
        tasks.clear();
        for (Vehicle& v : vehicles) {
            const btTransform& t = v.body->getWorldTransform();
            for (int i = 0; i < 4; ++i) {
                WheelTask task;
                task.params = &v.params[i];
                task.memory = &v.memory[i];
                task.chassis = v.body.get();
                btVector3 from = t * v.mount[i], down = t.getBasis() * btVector3(0, -1, 0);
                float steer = i < 2 ? v.steer * SIMD_RADS_PER_DEG : 0.0f;
                // Steer 0 gives the chassis's own +Z, and a positive angle turns the axis towards
                // +X.
                task.forwardAxis = t.getBasis() * btVector3(std::sin(steer), 0, std::cos(steer));
                float reach = v.params[i].travel + v.params[i].radius;
                SkipRay ray(from, from + down * reach, v.body.get());
                world.rayTest(from, from + down * reach, ray);
                if (ray.hasHit()) {
                    task.grounded = true;
                    task.point = ray.m_hitPointWorld;
                    task.normal = ray.m_hitNormalWorld;
                    // The hit distance less the radius is how far the wheel hangs down. At the
                    // start a mount is 0.5 m above the ground: 0.3 - (0.5 - 0.4) gives 0.2 m of
                    // compression.
                    task.compression = v.params[i].travel - (ray.m_closestHitFraction * reach - v.params[i].radius);
                }
                task.applyForces = v.body->isActive();
                tasks.push_back(task);
            }
        }
        solveWheels(tasks, dt);
    }
};

WheelRawScene::WheelRawScene(int count, float h) : impl_(std::make_unique<Impl>(h)) {
    Impl& s = *impl_;
    s.world.setGravity(btVector3(0, -9.81f, 0));
    // The last argument asks for the callback before the internal step, so the wheel forces are in
    // the velocities when Bullet solves and integrates.
    s.world.setInternalTickCallback(&Impl::preSolve, &s, true);
    s.ground = std::make_unique<btRigidBody>(0, nullptr, &s.groundShape);
    s.ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    s.world.addRigidBody(s.ground.get());
    const btVector3 mounts[4] = {{-0.8f, -0.1f, 1.4f}, {0.8f, -0.1f, 1.4f}, {-0.8f, -0.1f, -1.4f}, {0.8f, -0.1f, -1.4f}};
    btVector3 inertia;
    s.chassisShape.calculateLocalInertia(1500, inertia);
    s.vehicles.resize(count);
    for (int k = 0; k < count; ++k) {
        Vehicle& v = s.vehicles[k];
        v.body = std::make_unique<btRigidBody>(1500, nullptr, &s.chassisShape, inertia);
        v.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(6.0f * k, 0.6f, 0)));
        v.body->setActivationState(DISABLE_DEACTIVATION); // measure the moving case
        s.world.addRigidBody(v.body.get());
        for (int i = 0; i < 4; ++i) {
            WheelParams& p = v.params[i];
            p.radius = 0.4f;
            p.travel = 0.3f;
            // A solid disc, 0.5·m·r²: 30 kg at a radius of 0.4 m gives 2.4 kg·m².
            p.inertia = 0.5f * 30 * 0.16f;
            p.spring = 35000;
            p.damper = 4500;
            p.sideways = WheelFrictionCurve{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
            p.damping = 0.25f;
            v.mount[i] = mounts[i];
        }
    }
}

WheelRawScene::~WheelRawScene() {
    // The bodies are destroyed before the world, as members go in reverse order, so the world must
    // drop its raw pointers to them first.
    for (Vehicle& v : impl_->vehicles) impl_->world.removeRigidBody(v.body.get());
    impl_->world.removeRigidBody(impl_->ground.get());
}

void WheelRawScene::drive(float motor, float brake, float steer) {
    for (Vehicle& v : impl_->vehicles) {
        v.steer = steer;
        for (int i = 0; i < 4; ++i) {
            // Wheels 2 and 3 are the rear ones (mounts at z = -1.4); each gets the full motor
            // torque, not a share.
            v.params[i].motorTorque = i >= 2 ? motor : 0;
            v.params[i].brakeTorque = brake;
        }
    }
}

// With 0 substeps allowed Bullet takes one step of exactly h, without splitting or interpolating
// it.
void WheelRawScene::step() { impl_->world.stepSimulation(impl_->h, 0); }

Vec3 WheelRawScene::position(int k) const {
    const btVector3& p = impl_->vehicles[k].body->getCenterOfMassPosition();
    return {float(p.x()), float(p.y()), float(p.z())};
}

} // namespace ly
