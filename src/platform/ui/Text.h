#pragma once
/// A line (or, with `wrap`, a paragraph) of UTF-8 text in a DejaVu font, placed inside its
/// UiRect by `alignment`. Turkish letters (ı İ ş ğ ç ö ü) are in the font. Texts do not catch
/// pointers unless `raycastTarget` is set, so a label on a button leaves the press to the button.
/// A `shadow` colour keeps a label readable over the 3D view.
///   { "type": "Text", "text": "Ayarlar", "fontSize": 32, "color": "#FFFFFF",
///     "alignment": "MiddleCenter", "font": "DejaVuSans-Bold" }
#include <string>

#include "platform/ui/Graphic.h"

namespace ly {

class TypeRegistry;

class Text : public Graphic {
public:
    enum class Alignment : int {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight
    };

    std::string text;                       ///< UTF-8
    std::string font = "DejaVuSans";        ///< a DejaVu face name or a .ttf path under data/
    int fontSize = 24;                      ///< canvas pixels
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = false;                      ///< break lines at the rectangle's width
    Color32 shadow{0, 0, 0, 0};             ///< drop shadow under the letters; alpha 0: none

    Text() { raycastTarget = false; }
    static void registerType(TypeRegistry& r);
};

} // namespace ly
