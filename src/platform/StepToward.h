#pragma once
/// Straight-line machine motions: a part moves toward a target local position by at most
/// speed × frame time and stops exactly on it.
#include "platform/Math.h"
#include "platform/Node.h"

namespace ly {

/// One step of `part` toward `target` (local); nothing happens without a part.
inline void stepLocalToward(Node* part, const Vec3& target, float speed, float dt) {
    if (part) part->setLocalPosition(moveTowards(part->localPosition(), target, speed * dt));
}

} // namespace ly
