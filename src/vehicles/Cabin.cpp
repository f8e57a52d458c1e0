/*
 * Each door or window has a target rotation and a shut flag, which toggle hands to toggleHinge by
 * reference. onFrame handles the four keys first and then eases the nodes, so a new target takes
 * effect in the same frame.
 */
#include "vehicles/Cabin.h"

#include "platform/AudioSource.h"
#include "platform/HingeToggle.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Time.h"

namespace ly {

namespace {
constexpr float kDoorVolume = 0.7f;
} // namespace

void Cabin::registerType(TypeRegistry& r) {
    LY_TYPE(r, Cabin)
        LY_FIELDS(Door_Left, keyLeftDoor, angelFB_LeftDoor)
        LY_STATES(smooth, tRotationLeft_Door, a)
        LY_FIELDS(Door_Right, keyRightDoor, angelFB_RightDoor)
        LY_STATES(tRotationRight_Door, b)
        LY_FIELDS(Window_Left, keyLeftWindow, angelFB_LeftWindow)
        LY_STATES(tRotationLeft_Window, c)
        LY_FIELDS(Window_Right, keyRightWindow, angelFB_RightWindow)
        LY_STATES(tRotationRight_Window, d, sound_Door)
        LY_FIELD(doorS);
}

void Cabin::onFirstFrame() {
    // Seeds the target with the pose set in the scene; easing runs from the start and would
    // otherwise work toward a default rotation.
    if (Door_Left) tRotationLeft_Door = Door_Left->localRotation();
    if (Door_Right) tRotationRight_Door = Door_Right->localRotation();
    if (Window_Left) tRotationLeft_Window = Window_Left->localRotation();
    if (Window_Right) tRotationRight_Window = Window_Right->localRotation();
    sound_Door = getComponent<AudioSource>();
}

void Cabin::toggle(Key key, float angle, Quat& target, bool& shut) {
    // The sound depends on toggleHinge returning true; without an AudioSource the part still
    // toggles, silently.
    if (toggleHinge(key, angle, target, shut) && sound_Door) sound_Door->playOneShot(doorS, kDoorVolume);
}

void Cabin::onFrame() {
    toggle(keyLeftDoor, angelFB_LeftDoor, tRotationLeft_Door, a);
    toggle(keyRightDoor, angelFB_RightDoor, tRotationRight_Door, b);
    toggle(keyLeftWindow, angelFB_LeftWindow, tRotationLeft_Window, c);
    toggle(keyRightWindow, angelFB_RightWindow, tRotationRight_Window, d);
    // Easing factor scaled by frame time: with smooth at 0.3 and a frame of 0.02 s, it is 0.3 * 10
    // * 0.02 = 0.06.
    float f = smooth * 10 * Time::deltaTime();
    easeHinge(Door_Right.get(), tRotationRight_Door, f);
    easeHinge(Door_Left.get(), tRotationLeft_Door, f);
    easeHinge(Window_Right.get(), tRotationRight_Window, f);
    easeHinge(Window_Left.get(), tRotationLeft_Window, f);
}

} // namespace ly
