#pragma once
/// One wheel of a carrier: its visual node, its physical collider and the visual's own spin.
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"

namespace ly {

class WheelCollider;

struct WheelData {
    Ref<Node> wheelTransform;   ///< the visual wheel
    Ref<WheelCollider> col;     ///< the physical wheel
    Vec3 wheelStartPos;         ///< the visual wheel's local position at start
    float rotation = 0;         ///< accumulated spin of the visual wheel, degrees in [0, 360)
};

} // namespace ly
