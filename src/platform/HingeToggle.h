#pragma once
/// Hinged parts toggled by a key (doors, windows, covers): each press swings the part's target
/// rotation about its local vertical, open and shut by turns, and the part eases toward it.
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Node.h"

namespace ly {

/// On a press of `key`, turns `target` by +angle when shut or -angle when open and flips
/// `shut`; true when it toggled this frame.
inline bool toggleHinge(Key key, float angle, Quat& target, bool& shut) {
    if (!Input::pressed(key)) return false;
    target = target * Quat::angleAxis(shut ? angle : -angle, Vec3::up());
    shut = !shut;
    return true;
}

/// Eases a part's local rotation toward its target by the fraction f of the way.
inline void easeHinge(Node* part, const Quat& target, float f) {
    if (part) part->setLocalRotation(nlerp(part->localRotation(), target, f));
}

} // namespace ly
