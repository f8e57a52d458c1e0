/*
 * Registers Image for reflection: the shared graphic fields first, then its own sprite, shape,
 * border and fill settings.
 */
#include "platform/ui/Image.h"

#include "platform/Reflect.h"

namespace ly {

void Image::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, Image);
    registerGraphicFields(b);
    b LY_FIELD(sprite)
        LY_ENUM(shape, {"Rectangle", "Rounded", "Ellipse"})
        LY_FIELDS(cornerRadius, border)
        LY_ENUM(fillMethod, {"None", "Horizontal", "Vertical", "Radial"})
        LY_FIELD(fillAmount);
}

} // namespace ly
