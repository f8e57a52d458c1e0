#pragma once
/// A sphere collider.
///   { "type": "SphereCollider", "radius": 0.3, "center": [0, 0, 0] }
#include "platform/Collider.h"

namespace ly {

class SphereCollider : public Collider {
public:
    float radius = 0.5f; ///< m (> 0), scaled by the node's largest scale

    static void registerType(TypeRegistry& r);
    float volume() const override;
};

} // namespace ly
