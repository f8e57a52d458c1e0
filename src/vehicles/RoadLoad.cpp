/*
 * Builds one force per physics step from the body's velocity and its wheels' ground contacts, then
 * applies it to the body in one call. The wheel list is gathered on the first frame, so wheels
 * added later are not counted.
 */
#include "vehicles/RoadLoad.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"
#include "platform/WheelCollider.h"

namespace ly {

namespace {
// Below this rolling speed the resistance fades out, so a standing wheel is not pushed to and fro.
constexpr float kCreep = 0.5f; // m/s
} // namespace

void RoadLoad::registerType(TypeRegistry& r) {
    LY_TYPE(r, RoadLoad)
        LY_REF(rg)
        LY_FIELD(dragArea).range(0, 100).unit("m2")
        LY_FIELD(airDensity).range(0, 10).unit("kg/m3")
        LY_FIELD(rollingResistance).range(0, 1);
}

RigidBody* RoadLoad::body() const { return rg ? rg.get() : getComponent<RigidBody>(); }

Vec3 RoadLoad::airDrag(Vec3 velocity) const {
    return velocity * (-0.5f * airDensity * dragArea * velocity.length());
}

// Wheels attached to another rigid body further down the tree are left out, so their load does not
// slow this one.
void RoadLoad::onFirstFrame() {
    wheels.clear();
    if (RigidBody* b = body())
        for (WheelCollider* w : b->node().getComponentsInChildren<WheelCollider>(true))
            if (w->attachedRigidbody() == b) wheels.push_back(w);
}

void RoadLoad::onPhysicsStep() {
    RigidBody* b = body();
    if (!b || b->isKinematic) return;
    Vec3 v = b->velocity();
    Vec3 force = airDrag(v);
    for (auto& w : wheels) {
        WheelHit hit;
        if (!w || !w->getGroundHit(hit)) continue;
        float rolling = dot(v, hit.forwardDir);
        float fade = std::min(std::abs(rolling) / kCreep, 1.0f);
        // Acts against the rolling direction: a 10000 N load at 0.012 gives 120 N from 0.5 m/s
        // upwards, but 60 N at 0.25 m/s.
        force += hit.forwardDir * (-(rolling > 0 ? 1.0f : -1.0f) * fade * rollingResistance * hit.force);
    }
    b->addForce(force);
}

} // namespace ly
