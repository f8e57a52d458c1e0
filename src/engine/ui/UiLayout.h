#pragma once
// Places UiRects inside their parents and keeps each node's transform in step with its rect.
#include <bit>
#include <cstdint>
#include <type_traits>

#include "engine/core/BackendAccess.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace ly {

class UiRect;

class UiLayout {
public:
    /// The canvas size in canvas pixels (1280×720 until a renderer reports its window).
    static Vec2 canvasSize() { return canvas_; }
    static void setCanvasSize(Vec2 s) { canvas_ = s; }
    /// Lays out one rect; with parentsFirst its UiRect ancestors are laid out before it (for
    /// queries between layout passes). A pass in scene order needs no recursion.
    static void layOut(UiRect& r, bool parentsFirst);
    /// Would laying out the rect (on node, under parent, its UiRect parent or nullptr, as laid
    /// out now) change nothing? Exact but for a 0 that turned into -0 (laid out again: the same).
    static bool upToDate(const UiRect& r, const UiRect* parent, const Node& node) {
        if (!BackendAccess::synced(r) || BackendAccess::laidFromNaN(r)) return false;
        const UiLayoutInputs& l = BackendAccess::laidFrom(r);
        UiBox pb = parent ? parent->lastBox() : UiBox{{0, 0}, canvas_};
        float pa = parent ? BackendAccess::alphaInHierarchy(*parent) : 1.0f;
        // One pass of exclusive ors over the bits, straight from where they lie.
        uint64_t differ = bits(r.anchorMin, l.anchorMin) | bits(r.anchorMax, l.anchorMax) |
                          bits(r.pivot, l.pivot) | bits(r.position, l.position) | bits(r.size, l.size) |
                          bits(pb.min, l.parentBox.min) | bits(pb.size, l.parentBox.size) |
                          bits(r.alpha, l.alpha) | bits(pa, l.parentAlpha) |
                          (node.transformVersion() ^ l.version);
        return differ == 0;
    }
    static bool upToDate(const UiRect& r, const UiRect* parent) { return upToDate(r, parent, r.node()); }
    /// The UiRect of the rect's parent node (nullptr: it is laid out on the canvas).
    static UiRect* parentOf(const UiRect& r);

private:
    template <class T> static uint64_t bits(T a, T b) {
        using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
        return uint64_t(std::bit_cast<U>(a) ^ std::bit_cast<U>(b));
    }
    static inline Vec2 canvas_{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    static UiLayoutInputs inputsOf(const UiRect& r, const UiRect* parent, const Node& node) {
        return {r.anchorMin, r.anchorMax, r.pivot, r.position, r.size, r.alpha,
                parent ? parent->lastBox() : UiBox{{0, 0}, canvasSize()},
                parent ? BackendAccess::alphaInHierarchy(*parent) : 1.0f, node.transformVersion()};
    }
};

} // namespace ly
