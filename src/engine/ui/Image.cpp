#include "platform/ui/Image.h"

#include "platform/Reflect.h"

namespace ly {

void Image::registerType(TypeRegistry& r) {
    auto b = r.add<Image>("Image");
    registerGraphicFields(b);
    b.asset("sprite", &Image::sprite)
        .enumeration("shape", &Image::shape, {"Rectangle", "Rounded", "Ellipse"})
        .field("cornerRadius", &Image::cornerRadius)
        .field("border", &Image::border)
        .enumeration("fillMethod", &Image::fillMethod, {"None", "Horizontal", "Vertical", "Radial"})
        .field("fillAmount", &Image::fillAmount);
}

} // namespace ly
