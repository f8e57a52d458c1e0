#pragma once
/// A box collider.
///   { "type": "BoxCollider", "size": [2, 0.5, 4], "center": [0, 0.25, 0], "friction": 0.8 }
#include "platform/Collider.h"

namespace ly {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1}; ///< m, full edge lengths in the node's frame (scaled by the node)

    static void registerType(TypeRegistry& r);
    float volume() const override;
};

} // namespace ly
