/*
 * Registers Text for reflection: its own text, font, alignment, wrap and shadow settings first,
 * then the shared graphic fields.
 */
#include "platform/ui/Text.h"

#include "platform/Reflect.h"

namespace ly {

void Text::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, Text);
    b LY_FIELD(text)
        LY_FIELDS(font, fontSize)
        LY_ENUM(alignment,
                     {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"})
        LY_FIELDS(wrap, shadow);
    registerGraphicFields(b);
}

} // namespace ly
