#pragma once
/// The reversing aid of the trailer coupling: while the truck's hitch is within reach of the
/// uncoupled trailer's kingpin it shows the gap, the side offset and the angle between the two,
/// green once the key would couple them.
///
///   { "type": "CouplingGuide", "trailerScript": "/Trailer", "readout": "/DrivingHud/CouplingGuide/Text",
///     "plate": "/DrivingHud/CouplingGuide" }
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class Text;
class Trailer;
class TypeRegistry;

class CouplingGuide : public Behaviour {
public:
    Ref<Trailer> trailerScript;    ///< its coupling points and coupled state are read
    Ref<Text> readout;             ///< the line with the numbers
    Ref<Node> plate;               ///< shown with the readout
    float showWithin = 3;          ///< m between the coupling points
    float couplingGap = 0.1f;      ///< m, the gap below which the key couples
    Color32 farColor{255, 255, 255, 255};
    Color32 readyColor{80, 230, 110, 255};

    /// The readout's text for the current positions ("" when there is nothing to show).
    std::string describe() const;

    void onFrame() override;

    static void registerType(TypeRegistry& r);

private:
    float gap() const;
};

} // namespace ly
