/*
 * Each frame seats the visual wheels, measures the gap between the coupling points and then
 * handles the key, so a press is judged by the current distance. key_joinTrailer_Bool holds the
 * coupling state and is changed in joinKey; JointTrailerTruckON and JointTrailerTruckOFF switch
 * the joint, stand and torque but leave that flag alone. The torque they choose reaches the wheels
 * in onPhysicsStep.
 */
#include "vehicles/Trailer.h"

#include "platform/AudioSource.h"
#include "platform/ConfigurableJoint.h"
#include "platform/Input.h"
#include "platform/KeyController.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"
#include "platform/WheelCollider.h"
#include "platform/ui/Image.h"
#include "vehicles/ONOFFTruckCrane.h"

namespace ly {

namespace {
constexpr float kCouplingReach = 0.1f; // m between the coupling points
constexpr float kCoupledTorque = 0.01f; // N·m on each grounded wheel while coupled
} // namespace

void Trailer::registerType(TypeRegistry& r) {
    LY_TYPE(r, Trailer)
        LY_FIELDS(keyControllerScript, oNOFFTruckCraneScript, wTransform, wCol, centerOfMass)
        LY_STATES(motorTrailer, rotValue)
        LY_FIELDS(iconPoint, pointTruck, pointTrailer)
        LY_STATES(dist, onKey)
        LY_FIELDS(key_joinTrailer_Bool, truck, trailerJoint, standTrailer, standTrailer_UP,
                  standTrailer_DOWN, soundTrailer, soundTrailer_Clip);
}

void Trailer::onFirstFrame() {
    // One spin angle per collider; placeWheels stops at the shortest of the three lists.
    rotValue.assign(wCol.size(), 0.0f);
    // The marker's local position leaves out the trailer's own scale, so it is multiplied in: -0.5
    // at scale 2 becomes -1.
    if (auto* body = getComponent<RigidBody>(); body && centerOfMass)
        body->setCenterOfMass(scale(centerOfMass->localPosition(), node().localScale()));
}

void Trailer::onFrame() {
    placeWheels(Time::deltaTime());
    if (pointTrailer && pointTruck) dist = distance(pointTrailer->position(), pointTruck->position());
    onKey = dist < kCouplingReach && key_joinTrailer_Bool;
    if (iconPoint) iconPoint->setEnabled(onKey);
    joinKey();
}

// Both coupling and uncoupling need the truck's engine running. A press while uncoupled and out of
// reach does nothing.
void Trailer::joinKey() {
    if (!keyControllerScript || !Input::pressed(keyControllerScript->joinTrailer)) return;
    if (!truckEngineRuns()) return;
    if (key_joinTrailer_Bool && onKey) {
        // onFrame has just switched the icon on for this frame, so it is hidden here rather than a
        // frame late.
        if (iconPoint) iconPoint->setEnabled(false);
        key_joinTrailer_Bool = false;
        JointTrailerTruckON();
        playCouplingSound();
    } else if (!key_joinTrailer_Bool) {
        // Uncoupling needs no distance check.
        key_joinTrailer_Bool = true;
        JointTrailerTruckOFF();
        playCouplingSound();
    }
}

// The flag is true while the engine is off, hence the negation; with no controller set the engine
// counts as off.
bool Trailer::truckEngineRuns() const {
    return oNOFFTruckCraneScript && !oNOFFTruckCraneScript->startTruck_Bool;
}

void Trailer::playCouplingSound() {
    if (soundTrailer) soundTrailer->playOneShot(soundTrailer_Clip, 1);
}

void Trailer::JointTrailerTruckON() {
    if (trailerJoint) trailerJoint->connectedBody = truck.get();
    if (standTrailer) standTrailer->setLocalPosition(standTrailer_UP);
    motorTrailer = kCoupledTorque;
}

void Trailer::JointTrailerTruckOFF() {
    // With no connected body the joint holds against a fixed point of the world.
    if (trailerJoint) trailerJoint->connectedBody = nullptr;
    if (standTrailer) standTrailer->setLocalPosition(standTrailer_DOWN);
    motorTrailer = 0;
}

void Trailer::onPhysicsStep() {
    // Rewritten every step, so a wheel that leaves the ground loses its torque at once.
    for (auto& c : wCol)
        if (c) c->motorTorque = c->isGrounded() ? motorTrailer : 0.0f;
}

// The ray runs from the collider's centre to the tyre's lowest reach. With suspension 0.2, radius
// 0.5 and scale 1 it is 0.7 long: ground at 0.6 puts the wheel centre 0.1 below the start, and no
// hit leaves it hanging at the full 0.2.
void Trailer::placeWheels(float dt) {
    float k = node().localScale().y;
    const RigidBody* self = getComponent<RigidBody>();
    for (size_t i = 0; i < wCol.size() && i < wTransform.size() && i < rotValue.size(); ++i) {
        WheelCollider* col = wCol[i].get();
        Node* visual = wTransform[i].get();
        if (!col || !visual) continue;
        Node& cn = col->node();
        Vec3 up = cn.up();
        Vec3 o = cn.transformPoint(col->center);
        RaycastHit hit;
        Vec3 pos;
        // The ray looks for the ground, not the trailer's own body.
        if (Physics::raycast(o, -up, hit, (col->suspensionDistance + col->radius) * k, self))
            pos = hit.point + up * col->radius * k;
        else
            pos = o - up * col->suspensionDistance * k;
        visual->setPosition(pos);
        // The roll term is the Z part of the collider node's orientation, read as degrees.
        Quat q = cn.rotation();
        visual->setRotation(q * Quat::euler(rotValue[i], 0, q.z));
        rotValue[i] += col->rpm() * 4 * dt;
    }
}

} // namespace ly
