#pragma once
// The dynamics world of a scene: Bullet's own, except that bodies asleep are not integrated
// ahead each step. Bullet damps and predicts every dynamic body before each step, asleep or not;
// a sleeping body has no velocity, so that work changes nothing and grows with all that rests.
#include <btBulletDynamicsCommon.h>

namespace ly {

class RestingWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

} // namespace ly
