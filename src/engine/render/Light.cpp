#include "platform/Light.h"

#include "platform/Reflect.h"

namespace ly {

void Light::registerType(TypeRegistry& r) {
    r.add<Light>("Light")
        .enumeration("kind", &Light::kind, {"Directional", "Point", "Spot"})
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows);
}

} // namespace ly
