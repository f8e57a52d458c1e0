#pragma once
/// Steps the wheel colliders of one physics world: before the world's solver it pushes the
/// chassis (pre-solve hook), after it (as the world's action) it lets the wheels follow what
/// the world did and publishes their outputs. It lives as long as its pre-solve hook in the
/// world: wheels hold it weakly, so a world torn down first leaves them nothing to undo.
#include <memory>
#include <vector>

#include "engine/physics/WheelDynamics.h"

namespace ly {

class Collider;
class PhysicsWorld;
class WheelCollider;

class WheelSolver final : public btActionInterface {
public:
    /// Puts an enabled wheel into the solver of its scene's world (made on first use).
    static void attach(WheelCollider& wheel);
    static void detach(WheelCollider& wheel);

    explicit WheelSolver(PhysicsWorld& world);
    ~WheelSolver() override;
    /// One internal step of every attached wheel, in creation order.
    void step(float h);
    /// After the world's solver and integration in the same internal step.
    void updateAction(btCollisionWorld*, btScalar h) override;
    void debugDraw(btIDebugDraw*) override {}

private:
    struct Entry {
        WheelCollider* wheel = nullptr;
        WheelParams params;
        WheelMemory memory;
        // Inputs of the last step, to keep the chassis awake while they change.
        float motor = 0, brake = 0, steer = 0;
        Vec3 center;
        Collider* ground = nullptr; ///< what the wheel stood on this step
    };
    void probe(Entry& e, WheelTask& t);
    void publish(Entry& e, const WheelTask& t, float h);

    PhysicsWorld& world_;
    btDynamicsWorld* bullet_;
    std::vector<Entry> entries_;
    std::vector<WheelTask> tasks_;
    bool stepped_ = false; ///< tasks_ belong to the internal step under way
};

} // namespace ly
