#include "vehicles/Cabin.h"

#include "platform/AudioSource.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Time.h"

namespace ly {

namespace {
constexpr float kDoorVolume = 0.7f;

void ease(const Ref<Node>& part, const Quat& target, float f) {
    if (part) part->setLocalRotation(nlerp(part->localRotation(), target, f));
}
} // namespace

void Cabin::registerType(TypeRegistry& r) {
    r.add<Cabin>("Cabin")
        .ref("Door_Left", &Cabin::Door_Left)
        .field("keyLeftDoor", &Cabin::keyLeftDoor)
        .field("angelFB_LeftDoor", &Cabin::angelFB_LeftDoor)
        .state("smooth", &Cabin::smooth)
        .state("tRotationLeft_Door", &Cabin::tRotationLeft_Door)
        .state("a", &Cabin::a)
        .ref("Door_Right", &Cabin::Door_Right)
        .field("keyRightDoor", &Cabin::keyRightDoor)
        .field("angelFB_RightDoor", &Cabin::angelFB_RightDoor)
        .state("tRotationRight_Door", &Cabin::tRotationRight_Door)
        .state("b", &Cabin::b)
        .ref("Window_Left", &Cabin::Window_Left)
        .field("keyLeftWindow", &Cabin::keyLeftWindow)
        .field("angelFB_LeftWindow", &Cabin::angelFB_LeftWindow)
        .state("tRotationLeft_Window", &Cabin::tRotationLeft_Window)
        .state("c", &Cabin::c)
        .ref("Window_Right", &Cabin::Window_Right)
        .field("keyRightWindow", &Cabin::keyRightWindow)
        .field("angelFB_RightWindow", &Cabin::angelFB_RightWindow)
        .state("tRotationRight_Window", &Cabin::tRotationRight_Window)
        .state("d", &Cabin::d)
        .state("sound_Door", &Cabin::sound_Door)
        .asset("doorS", &Cabin::doorS);
}

void Cabin::onFirstFrame() {
    if (Door_Left) tRotationLeft_Door = Door_Left->localRotation();
    if (Door_Right) tRotationRight_Door = Door_Right->localRotation();
    if (Window_Left) tRotationLeft_Window = Window_Left->localRotation();
    if (Window_Right) tRotationRight_Window = Window_Right->localRotation();
    sound_Door = getComponent<AudioSource>();
}

void Cabin::toggle(Key key, float angle, Quat& target, bool& shut) {
    if (!Input::pressed(key)) return;
    target = target * Quat::angleAxis(shut ? angle : -angle, Vec3::up());
    shut = !shut;
    if (sound_Door) sound_Door->playOneShot(doorS, kDoorVolume);
}

void Cabin::onFrame() {
    toggle(keyLeftDoor, angelFB_LeftDoor, tRotationLeft_Door, a);
    toggle(keyRightDoor, angelFB_RightDoor, tRotationRight_Door, b);
    toggle(keyLeftWindow, angelFB_LeftWindow, tRotationLeft_Window, c);
    toggle(keyRightWindow, angelFB_RightWindow, tRotationRight_Window, d);
    float f = smooth * 10 * Time::deltaTime();
    ease(Door_Right, tRotationRight_Door, f);
    ease(Door_Left, tRotationLeft_Door, f);
    ease(Window_Right, tRotationRight_Window, f);
    ease(Window_Left, tRotationLeft_Window, f);
}

} // namespace ly
