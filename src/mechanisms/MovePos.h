#pragma once
/// A telescopic member sliding in a straight line between an extended and a retracted position
/// (local), by its key triplet and by two press-and-hold buttons for the first arm.
///   {"type": "MovePos", "target": "/Arm/Dipper/Extension", "speed": 0.4, "KeyFOR": "U",
///    "KeyAB": "Z", "KeyBAK": "O", "forwardPos": [0, 0, 1.1], "rearPos": [0, 0, 0]}
#include "platform/Component.h"
#include "platform/HoldLatch.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

class MovePos : public Behaviour {
public:
    Ref<Node> target;          ///< the sliding node
    float speed = 0;           ///< m/s
    Key KeyFOR = Key::None;    ///< with KeyAB: toward forwardPos
    Key KeyAB = Key::None;     ///< selector
    Key KeyBAK = Key::None;    ///< with KeyAB: toward rearPos
    Vec3 forwardPos;           ///< extended end (local)
    Vec3 rearPos;              ///< retracted end (local)
    bool uzat = false;         ///< extend button held
    bool kisalt = false;       ///< retract button held

    LY_HOLD_BUTTON(birincikoluzaltbuton, birincikoluzaltbutondur, uzat)
    LY_HOLD_BUTTON(birincikolkisaltbuton, birincikolkisaltbutondur, kisalt)

    void onFrame() override;

    static void registerType(TypeRegistry& r);

protected:
    /// The field table shared with the class that behaves exactly like this one.
    template <class C> static void registerSlideFields(TypeBuilder<C>& b) {
        b LY_REF(target, Required)
          LY_FIELDS(speed, KeyFOR, KeyAB, KeyBAK, forwardPos, rearPos, uzat, kisalt)
          LY_METHODS(birincikoluzaltbuton, birincikoluzaltbutondur, birincikolkisaltbuton,
                     birincikolkisaltbutondur);
    }

private:
    void birincikoluzalt();
    void birincikolkisalt();
};

} // namespace ly
