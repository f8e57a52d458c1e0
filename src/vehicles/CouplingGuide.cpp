/*
 * Measures the trailer's two coupling points every frame and writes the result as one line of
 * text. onFrame asks describe for that line and takes an empty one as the order to hide plate and
 * readout. describe in turn relies on gap, which also decides the colour.
 */
#include "vehicles/CouplingGuide.h"

#include <cmath>
#include <cstdio>

#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/ui/Text.h"
#include "vehicles/Trailer.h"

namespace ly {

void CouplingGuide::registerType(TypeRegistry& r) {
    LY_TYPE(r, CouplingGuide)
        LY_REF(trailerScript, Required)
        LY_FIELDS(readout, plate)
        LY_FIELD(showWithin).range(0, 50).unit("m")
        LY_FIELD(couplingGap).range(0, 5).unit("m")
        LY_FIELDS(farColor, readyColor);
}

float CouplingGuide::gap() const {
    const Trailer* t = trailerScript.get();
    if (!t || !t->pointTruck || !t->pointTrailer) return INFINITY;
    return (t->pointTruck->position() - t->pointTrailer->position()).length();
}

std::string CouplingGuide::describe() const {
    const Trailer* t = trailerScript.get();
    float d = gap();
    // gap returns INFINITY when a point is missing, so the distance test also keeps the
    // dereferences below from a null point.
    if (!t || !t->key_joinTrailer_Bool || !(d < showWithin)) return "";
    const Node& hitch = *t->pointTruck;
    const Node& pin = *t->pointTrailer;
    // Side offset of the kingpin from the truck's centre line, and the angle between the two bodies.
    // Rounded as shown, so that a hair to the left never reads "-0".
    auto asShown = [](float v, float step) { return std::round(v / step) * step + 0.0f; };
    // A pin 0.004 m to the left is -0.4 steps, which rounds to -0; adding 0.0f makes it +0,
    // printed as +0.00.
    float side = asShown(dot(pin.position() - hitch.position(), hitch.right()), 0.01f);
    float angle = asShown(deltaAngle(hitch.eulerAngles().y, pin.eulerAngles().y), 1);
    char line[96];
    std::snprintf(line, sizeof line, "Bo\u015fluk %.2f m   Yan %+.2f m   A\u00e7\u0131 %+.0f\u00b0", d, side, angle);
    return line;
}

void CouplingGuide::onFrame() {
    std::string s = describe();
    bool show = !s.empty();
    if (plate) plate->setActive(show);
    if (!readout) return;
    readout->setEnabled(show);
    if (!show) return;
    readout->text = s;
    readout->color = gap() < couplingGap ? readyColor : farColor;
}

} // namespace ly
