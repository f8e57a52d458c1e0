#pragma once
/// A strip of straight segments through its points, drawn as a flat ribbon that faces the
/// camera (cables, slings). Points are in world space (or in the node's space with
/// useWorldSpace false) and are usually set every frame by the game.
///
///   { "type": "LineRenderer", "material": "materials/cable.json", "startWidth": 0.04,
///     "endWidth": 0.04, "widthMultiplier": 1, "useWorldSpace": true, "castShadows": false,
///     "positions": [[0, 10, 0], [0, 2, 0]] }
///
///   line->setPositionCount(2);
///   line->setPosition(0, a->position());
///   line->setPosition(1, b->position());
#include <vector>

#include "platform/Math.h"
#include "platform/Renderer.h"

namespace ly {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;   ///< the strip's points
    float startWidth = 0.05f;      ///< metres, at the first point
    float endWidth = 0.05f;        ///< metres, at the last point
    float widthMultiplier = 1;     ///< scales both widths
    bool useWorldSpace = true;     ///< points are world positions (else the node's local space)

    LineRenderer() { castShadows = false; }
    int positionCount() const { return int(positions.size()); }
    /// Grows (with zero points) or shrinks the strip.
    void setPositionCount(int n) { positions.resize(n < 0 ? 0 : size_t(n)); }
    /// Sets point i; indexes outside the strip are ignored.
    void setPosition(int i, Vec3 p) {
        if (i >= 0 && i < positionCount()) positions[size_t(i)] = p;
    }
    Vec3 getPosition(int i) const {
        return i >= 0 && i < positionCount() ? positions[size_t(i)] : Vec3{};
    }
    void setPositions(const std::vector<Vec3>& ps) { positions = ps; }
    void setWidth(float start, float end) { startWidth = start; endWidth = end; }

    static void registerType(TypeRegistry& r);
};

} // namespace ly
