#pragma once
/// The three cover flaps of the second trailer body, opened and shut together with one key and
/// eased toward their new position over the following frames.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class KeyController;
class TypeRegistry;

class Trailer2 : public Behaviour {
public:
    Ref<KeyController> keyControllerScript; ///< openTrailer is read
    Ref<Node> cover0;                       ///< left cover
    Ref<Node> cover1;                       ///< right cover
    Ref<Node> cover2;                       ///< back cover
    float angelFB_coverLeft = 0;            ///< degrees
    float angelFB_coverRight = 0;           ///< degrees
    float angelFB_coverBack = 0;            ///< degrees

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(TypeRegistry& r);

private:
    float smooth = 0.3f;        // easing rate
    Quat tRotation_coverLeft;   // target local orientations
    Quat tRotation_coverRight;
    Quat tRotation_coverBack;
    bool a = true;              // the covers are shut
};

} // namespace ly
