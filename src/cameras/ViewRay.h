#pragma once
/// Keeps a camera out of solid things: the view ray from the point a camera looks at to where
/// it wants to stand is cut short before the first solid collider that is not part of the
/// machine being watched (the ground, walls, other machines, loads).
#include "platform/Math.h"

namespace ly {

class Node;

namespace ViewRay {
/// Where a camera that wants to stand at `wanted` and looks at `pivot` may stand: `wanted`
/// when the ray is clear, else a `margin` short of the first thing it meets (never nearer
/// the pivot than `minDistance`). Colliders under `watched`'s scene root are looked through.
Vec3 pullIn(Vec3 pivot, Vec3 wanted, const Node* watched, float margin = 0.3f, float minDistance = 0.5f);
} // namespace ViewRay

} // namespace ly
