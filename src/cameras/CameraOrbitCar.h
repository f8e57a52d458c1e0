#pragma once
/// The exterior camera of the truck-crane yard: orbits the truck's or the crane's pivot with the
/// mouse, zooms with the wheel, and frees the pointer while the look key is held.
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class KeyController;
class TypeRegistry;

class CameraOrbitCar : public Behaviour {
public:
    Ref<KeyController> keyControllerScript; ///< cameraOnMouse is read
    Ref<Node> truckCam;          ///< pivot while cameraCraneTruck is true
    Ref<Node> craneCam;          ///< pivot while cameraCraneTruck is false
    float distance = 6;          ///< m, orbit radius
    float x = 0;                 ///< degrees of yaw, unbounded
    float y = 0;                 ///< degrees of pitch, within yMinLi..yMaxLi
    float xSpeed = 250;          ///< yaw sensitivity
    float ySpeed = 120;          ///< pitch sensitivity
    float yMinLi = -30;          ///< degrees
    float yMaxLi = 85;           ///< degrees
    bool cameraCraneTruck = false; ///< true = truck pivot

    void onFirstFrame() override;
    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
