#pragma once
/// A coloured or textured rectangle. Without a sprite it is a flat shape in `color`: a
/// rectangle, a rounded rectangle or an ellipse (the two last drawn smooth), optionally only
/// its outline `border` pixels wide. `fillAmount` shows part of it (a bar or a dial).
///   { "type": "Image", "color": "#00FF02", "shape": "Ellipse", "border": 6 }
///   { "type": "Image", "sprite": "textures/ui/panel.png", "fillMethod": "Horizontal",
///     "fillAmount": 0.5 }
#include "platform/Asset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace ly {

class TypeRegistry;

class Image : public Graphic {
public:
    enum class Shape : int { Rectangle, Rounded, Ellipse };
    enum class FillMethod : int { None, Horizontal, Vertical, Radial };

    Asset<Sprite> sprite;                ///< optional picture, tinted by `color`
    Shape shape = Shape::Rectangle;
    float cornerRadius = 12;             ///< canvas pixels (Rounded)
    float border = 0;                    ///< canvas pixels; 0 = filled, else outline width
    FillMethod fillMethod = FillMethod::None; ///< from the left, from the bottom, clockwise from the top
    float fillAmount = 1;                ///< 0..1 of the element shown

    static void registerType(TypeRegistry& r);
};

} // namespace ly
