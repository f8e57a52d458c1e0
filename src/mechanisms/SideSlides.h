#pragma once
/// A left and a right slide (stabiliser or jack legs), each between its own extended and
/// retracted local positions, each by its own key triplet, both at one speed.
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Reflect.h"

namespace ly {

class SideSlides : public Behaviour {
public:
    Ref<Node> targetA_L;       ///< left sliding node
    Ref<Node> targetB_R;       ///< right sliding node
    float speed = 0;           ///< m/s, both sides
    Key KeyFOR_L = Key::None, KeyAB_L = Key::None, KeyBAK_L = Key::None;
    Vec3 forwardPos_L, rearPos_L; ///< left extended and retracted ends (local)
    Key KeyFOR_R = Key::None, KeyAB_R = Key::None, KeyBAK_R = Key::None;
    Vec3 forwardPos_R, rearPos_R; ///< right extended and retracted ends (local)

protected:
    /// One step of a side toward its extended (+1) or retracted (-1) end.
    void slideLeft(float sign);
    void slideRight(float sign);

    template <class C> static void registerSideFields(TypeBuilder<C>& b) {
        b LY_REF(targetA_L, Required)
          LY_REF(targetB_R, Required)
          LY_FIELDS(speed, KeyFOR_L, KeyAB_L, KeyBAK_L, forwardPos_L, rearPos_L, KeyFOR_R, KeyAB_R,
                    KeyBAK_R, forwardPos_R, rearPos_R);
    }
};

} // namespace ly
