/*
 * Describes a light to the type registry: its kind names and five fields.
 */
#include "platform/Light.h"

#include "platform/Reflect.h"

namespace ly {

void Light::registerType(TypeRegistry& r) {
    LY_TYPE(r, Light)
        LY_ENUM(kind, {"Directional", "Point", "Spot"})
        LY_FIELDS(color, intensity, range, spotAngle, shadows);
}

} // namespace ly
