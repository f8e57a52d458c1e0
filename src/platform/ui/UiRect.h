#pragma once
/// The rectangle of an on-screen element. Every UI node carries one; images, texts, buttons,
/// toggles and sliders sit on the same node.
///
/// The parent rectangle is the parent node's UiRect, or the whole canvas (platform/ui/Canvas.h)
/// for a node whose parent has none. The anchors pick a box inside the parent (fractions
/// 0..1, bottom left = (0, 0)); the element's size is that box's size plus `size`; its pivot
/// (a fraction of its own rectangle) sits at the anchors' reference point plus `position`. With
/// both anchors at (0, 0), the default, `position` is the pivot's offset in pixels from the
/// parent's bottom-left corner and `size` is the absolute size.
///
/// The node's transform carries the result: the node's local position is kept in step with
/// `position` (moving the node with setPosition / setLocalPosition moves the element, and
/// `position` follows at the next layout), its rotation turns the element about its pivot and
/// its scale scales it. At load a `position` set in the UiRect wins over the node's "position";
/// an element whose `position` is left at (0, 0) stays where its node was placed. `alpha` fades the element and everything under it; a branch faded to
/// 0 takes no pointer input.
///
///   { "name": "Pedal", "components": [
///       { "type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
///         "position": [-40, 40], "size": [120, 160] },
///       { "type": "Image", "color": "#3A3F47" },
///       { "type": "AccelBtn" } ] }
#include <array>

#include "platform/Component.h"
#include "platform/Math.h"

namespace ly {

struct BackendAccess;
class TypeRegistry;

/// A rectangle: lower-left corner and size.
struct UiBox {
    Vec2 min;
    Vec2 size;
    Vec2 max() const { return min + size; }
    Vec2 centre() const { return min + size * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

/// What a layout of a rect is made from (the layout's own bookkeeping): the same again means
/// the same result.
struct UiLayoutInputs {
    Vec2 anchorMin, anchorMax, pivot, position, size;
    float alpha = 0;
    UiBox parentBox;
    float parentAlpha = 0;
    uint32_t version = 0;
    /// A NaN in it: never the same again (laid out every time, as == would have it).
    bool hasNaN() const;
};

class UiRect : public Component {
public:
    Vec2 anchorMin{0, 0}; ///< fraction of the parent rectangle
    Vec2 anchorMax{0, 0}; ///< fraction of the parent rectangle
    Vec2 pivot{0.5f, 0.5f}; ///< fraction of the own rectangle
    Vec2 position{0, 0};  ///< canvas pixels: pivot offset from the anchors' reference point
    Vec2 size{100, 100};  ///< canvas pixels, added to the anchor box's size
    float alpha = 1;      ///< 0..1, multiplies this element and its children

    static void registerType(TypeRegistry& r);

    /// Moves the element (and its node) at once.
    void setPosition(Vec2 p);
    /// The rectangle in the node's own space (canvas pixels, relative to the pivot).
    UiBox localBox();
    /// The four corners in canvas pixels, after rotation and scale: bottom left, top left,
    /// top right, bottom right.
    std::array<Vec2, 4> worldCorners();
    /// The centre in canvas pixels (of the box spanned by the bottom-left and top-right corners).
    Vec2 centre();
    /// Is a canvas point inside the (rotated, scaled) rectangle?
    bool containsPoint(Vec2 canvasPoint);
    /// Alpha of this element times that of every UiRect above it.
    float effectiveAlpha() const;
    /// The local rectangle as of the last layout, without laying out again.
    const UiBox& lastBox() const { return box_; }

private:
    friend struct BackendAccess; // the engine's one way in (engine/core/BackendAccess.h)
    // Checked every frame beside the fields above, so kept next to them.
    UiLayoutInputs laidFrom_;     // what the last layout was made from
    bool synced_ = false;
    bool laidFromNaN_ = false;    // a NaN in laidFrom_: never the same again
    UiBox box_;                   // local rectangle, set by the layout
    Vec2 anchorRef_;              // anchors' reference point in the parent's space
    Vec2 syncedPosition_;         // `position` at the last layout
    uint32_t syncedVersion_ = 0;  // the node's transform version at the last layout
    float alphaInHierarchy_ = 1;  // set by the layout
};

} // namespace ly
