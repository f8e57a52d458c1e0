#pragma once
// Places UiRects inside their parents and keeps each node's transform in step with its rect.
#include "platform/Math.h"
#include "platform/ui/UiRect.h"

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
    /// Would laying out the rect (under parent, its UiRect parent or nullptr, as laid out now)
    /// change nothing?
    static bool upToDate(const UiRect& r, const UiRect* parent);
    /// The UiRect of the rect's parent node (nullptr: it is laid out on the canvas).
    static UiRect* parentOf(const UiRect& r);

private:
    static UiLayoutInputs inputsOf(const UiRect& r, const UiRect* parent);
};

} // namespace ly
