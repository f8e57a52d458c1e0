/*
 * Turns the hanging mass into a force, mass times gravity, applied at the boom head's position on
 * every physics step, so its tipping moment on the carrier grows as the head moves outward.
 */
#include "crane/BoomReaction.h"

#include "crane/CraneController.h"
#include "crane/LoadMomentIndicator.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"

namespace ly {

void BoomReaction::registerType(TypeRegistry& r) {
    LY_TYPE(r, BoomReaction)
        LY_REF(craneControllerScript, Required)
        LY_REF(carrier, Required)
        LY_REF(boomHead, Required)
        LY_REF(display)
        LY_FIELD(liftOff).range(0, 10).unit("m");
}

float BoomReaction::hangingMass() const {
    const CraneController* c = craneControllerScript.get();
    const RigidBody* hook = c && c->hook ? c->hook->getComponent<RigidBody>() : nullptr;
    // A stowed hook rides on the boom and weighs with it already.
    if (!hook || hook->isKinematic) return 0;
    float m = hook->mass;
    // Without a display only the hook counts. With liftOff at 0.05, a clearance of 0.04 adds no
    // load and 0.06 adds all of it.
    if (const LoadMomentIndicator* d = display.get())
        if (d->hookClearance() > liftOff) m += d->loadOnHook();
    return m;
}

void BoomReaction::onPhysicsStep() {
    RigidBody* body = carrier.get();
    if (!body || !boomHead) return;
    float m = hangingMass();
    if (m <= 0) return;
    body->addForceAtPosition(Physics::gravity() * m, boomHead->position());
    // Keeps a resting carrier awake while something hangs from the boom.
    body->wakeUp();
}

} // namespace ly
