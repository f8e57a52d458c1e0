/*
 * Shuttles the platform by a small cycle run in the physics step: travel, arrive within one step
 * of the end, count the wait down, then switch ends. setDestination fixes the end and the
 * direction together, and isMoved tells travel from waiting.
 */
#include "mechanisms/MovingPlatform.h"

#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"

namespace ly {

void MovingPlatform::registerType(TypeRegistry& r) {
    LY_TYPE(r, MovingPlatform)
        LY_FIELD(platformMesh)
        LY_REF(platform, Required)
        LY_REF(startPos, Required)
        LY_REF(endPos, Required)
        LY_FIELD(platformSpeed).range(0, 100).unit("m/s")
        LY_FIELD(timerDown).unit("s")
        LY_FIELD(isMoved)
        LY_STATES(timerDownConst, direction, destination);
}

void MovingPlatform::onCreate() {
    // Copied before any countdown, because timerDown is used up at each end and refilled from this
    // copy.
    timerDownConst = timerDown;
    setDestination(startPos.get());
}

void MovingPlatform::onFirstFrame() {
    if (platform) ends_.show(node(), platformMesh, startPos.get(), endPos.get(), platform->localScale());
}

void MovingPlatform::setDestination(Node* d) {
    destination = d;
    // The direction is worked out once per trip from where the platform stands now, not corrected
    // on the way.
    if (d && platform) direction = (d->position() - platform->position()).normalized();
}

void MovingPlatform::onPhysicsStep() {
    if (!platform || !destination) return;
    float h = Time::deltaTime();
    float travel = platformSpeed * h;
    if (isMoved)
        if (auto* body = platform->getComponent<RigidBody>())
            body->movePosition(platform->position() + direction * travel);
    // The platform never lands exactly on an end: it stops within one step of it.
    if (distance(platform->position(), destination->position()) < travel) {
        isMoved = false;
        timerDown -= h;
        // A wait of 0 drops below zero in the first step, so the platform turns round at once.
        if (timerDown < 0) {
            setDestination(destination.get() == startPos.get() ? endPos.get() : startPos.get());
            isMoved = true;
            timerDown = timerDownConst;
        }
    }
}

} // namespace ly
