#include "platform/ui/Text.h"

#include "platform/Reflect.h"

namespace ly {

void Text::registerType(TypeRegistry& r) {
    auto b = r.add<Text>("Text");
    b.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .enumeration("alignment", &Text::alignment,
                     {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"})
        .field("wrap", &Text::wrap)
        .field("shadow", &Text::shadow);
    registerGraphicFields(b);
}

} // namespace ly
