#pragma once
/// A cabin's two doors and two windows, each toggled by its own key, swung about their vertical
/// axes and eased toward the new position; every toggle plays the door sound.
#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class AudioClip;
class AudioSource;
class TypeRegistry;

class Cabin : public Behaviour {
public:
    Ref<Node> Door_Left;
    Key keyLeftDoor = Key::None;
    float angelFB_LeftDoor = 0;   ///< degrees
    Ref<Node> Door_Right;
    Key keyRightDoor = Key::None;
    float angelFB_RightDoor = 0;  ///< degrees
    Ref<Node> Window_Left;
    Key keyLeftWindow = Key::None;
    float angelFB_LeftWindow = 0; ///< degrees
    Ref<Node> Window_Right;
    Key keyRightWindow = Key::None;
    float angelFB_RightWindow = 0;///< degrees
    Asset<AudioClip> doorS;       ///< door and window sound

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(TypeRegistry& r);

private:
    void toggle(Key key, float angle, Quat& target, bool& shut);

    float smooth = 0.3f; // easing rate of all four parts
    Quat tRotationLeft_Door;
    bool a = true;       // left door shut
    Quat tRotationRight_Door;
    bool b = true;       // right door shut
    Quat tRotationLeft_Window;
    bool c = true;       // left window shut
    Quat tRotationRight_Window;
    bool d = true;       // right window shut
    Ref<AudioSource> sound_Door; // the source on the cabin's own object
};

} // namespace ly
