#pragma once
/// The on-screen canvas: a 1280×720 reference resolution scaled to fit the window, origin at
/// the bottom left, units "canvas pixels". The reference always fits; on a window of another
/// shape the canvas grows along the longer side (a 1920×1080 window is a 1280×720 canvas, a
/// 2400×1080 one is 1600×720), so elements anchored to an edge follow that edge and panels
/// laid out from the bottom left stay on their artwork.
///
/// UI nodes live in canvas space: the world position of a UI node is its pivot in canvas
/// pixels, a rotation about Z turns an element on screen (positive = counter-clockwise), and
/// scale scales it. Put UI trees at the scene root or under nodes with identity transforms.
#include <algorithm>

#include "platform/Math.h"

namespace ly::Canvas {

constexpr float kReferenceWidth = 1280.0f;
constexpr float kReferenceHeight = 720.0f;

/// Window pixels per canvas pixel for a window (or drawable) of w×h pixels.
inline float scale(float w, float h) {
    if (w <= 0 || h <= 0) return 1.0f;
    return std::min(w / kReferenceWidth, h / kReferenceHeight);
}
/// Canvas size in canvas pixels for a window of w×h pixels.
inline Vec2 size(float w, float h) {
    if (w <= 0 || h <= 0) return {kReferenceWidth, kReferenceHeight};
    float s = scale(w, h);
    return {w / s, h / s};
}
/// A window position (pixels, origin top left, as window systems report it) in canvas pixels.
inline Vec2 fromWindow(Vec2 windowPx, float w, float h) {
    float s = scale(w, h);
    return {windowPx.x / s, (h - windowPx.y) / s};
}

} // namespace ly::Canvas
