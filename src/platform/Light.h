#pragma once
/// A light on its node. Directional: the sun, shining along the node's +Z (replaces the scene's
/// own sun direction and colour while enabled; it alone casts shadows). Point: from the node's
/// position out to range. Spot: a cone along the node's +Z, spotAngle across. The component's
/// enabled flag switches the lamp (headlights, indicators).
///
///   { "type": "Light", "kind": "Spot", "color": [1, 0.95, 0.8, 1], "intensity": 3,
///     "range": 25, "spotAngle": 50 }
#include "platform/Component.h"
#include "platform/Math.h"

namespace ly {

class TypeRegistry;

enum class LightKind : int { Directional, Point, Spot };

class Light : public Component {
public:
    LightKind kind = LightKind::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;     ///< multiplier of colour
    float range = 10;        ///< metres; light fades to nothing there (point, spot)
    float spotAngle = 30;    ///< degrees, full cone angle (spot)
    bool shadows = true;     ///< directional only: casts the sun's shadow map

    static void registerType(TypeRegistry& r);
};

} // namespace ly
