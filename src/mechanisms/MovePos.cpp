/*
 * Slides target toward one of its two local ends, one step for each button flag or key chord held.
 */
#include "mechanisms/MovePos.h"

#include "platform/KeyChord.h"
#include "platform/StepToward.h"
#include "platform/Time.h"

namespace ly {

void MovePos::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, MovePos);
    registerSlideFields(b);
}

void MovePos::onFrame() {
    // The four tests are independent: a button held with its matching chord takes two steps in
    // that frame.
    if (uzat) birincikoluzalt();
    if (kisalt) birincikolkisalt();
    if (chordHeld(KeyFOR, KeyAB)) birincikoluzalt();
    if (chordHeld(KeyBAK, KeyAB)) birincikolkisalt();
}

void MovePos::birincikoluzalt() { stepLocalToward(target.get(), forwardPos, speed, Time::deltaTime()); }
void MovePos::birincikolkisalt() { stepLocalToward(target.get(), rearPos, speed, Time::deltaTime()); }

} // namespace ly
