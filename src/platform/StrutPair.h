#pragma once
/// Two-piece hydraulic struts: once a frame, after the arms have moved, each end turns to face
/// the other so the cylinder and its rod follow whatever the joints did.
#include "platform/Math.h"
#include "platform/Node.h"

namespace ly {

/// Turns `a` to face `b` with a's own up as the hint, then `b` to face the already turned `a`
/// with b's own up; skipped unless both ends exist.
inline void alignStrutPair(Node* a, Node* b) {
    if (!a || !b) return;
    a->setRotation(Quat::lookRotation(b->position() - a->position(), a->up()));
    b->setRotation(Quat::lookRotation(a->position() - b->position(), b->up()));
}

} // namespace ly
