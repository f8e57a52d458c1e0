#pragma once
/// A cylinder collider.
///   { "type": "CylinderCollider", "radius": 0.4, "height": 0.3, "direction": "X" }
#include "platform/Collider.h"

namespace ly {

class CylinderCollider : public Collider {
public:
    float radius = 0.5f;                       ///< m (> 0)
    float height = 2;                          ///< m (> 0), along direction
    ColliderAxis direction = ColliderAxis::Y;  ///< the axis of the cylinder

    static void registerType(TypeRegistry& r);
    float volume() const override;
};

} // namespace ly
