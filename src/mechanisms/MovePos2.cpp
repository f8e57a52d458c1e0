/*
 * Slides two nodes from one key triplet, with a shared speed and frame time but separate ends.
 */
#include "mechanisms/MovePos2.h"

#include "platform/KeyChord.h"
#include "platform/Reflect.h"
#include "platform/StepToward.h"
#include "platform/Time.h"

namespace ly {

void MovePos2::registerType(TypeRegistry& r) {
    LY_TYPE(r, MovePos2)
        LY_REF(targetB, Required)
        LY_REF(target, Required)
        LY_FIELDS(speed, KeyFOR, KeyAB, KeyBAK, forwardPos, rearPos, forwardPosB, rearPosB);
}

void MovePos2::onFrame() {
    float dt = Time::deltaTime();
    // Equal speed does not mean equal arrival: with 1 m and 2 m to go at 0.8 m/s, the nodes need
    // 1.25 s and 2.5 s.
    if (chordHeld(KeyFOR, KeyAB)) {
        stepLocalToward(target.get(), forwardPos, speed, dt);
        stepLocalToward(targetB.get(), forwardPosB, speed, dt);
    }
    if (chordHeld(KeyBAK, KeyAB)) {
        stepLocalToward(target.get(), rearPos, speed, dt);
        stepLocalToward(targetB.get(), rearPosB, speed, dt);
    }
}

} // namespace ly
