#pragma once
// Places UiRects inside their parents and keeps each node's transform in step with its rect.
#include "platform/Math.h"

namespace ly {

class UiRect;

class UiLayout {
public:
    /// The canvas size in canvas pixels (1280×720 until a renderer reports its window).
    static Vec2 canvasSize();
    static void setCanvasSize(Vec2 s);
    /// Lays out one rect; with parentsFirst its UiRect ancestors are laid out before it (for
    /// queries between layout passes). A pass in scene order needs no recursion.
    static void layOut(UiRect& r, bool parentsFirst);
};

} // namespace ly
