#pragma once
/// The close orbit around the crane operator's cabin: same look keys as the exterior camera,
/// no zoom.
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class CameraOrbitCar;
class KeyController;
class TypeRegistry;

class CamCabine : public Behaviour {
public:
    Ref<KeyController> keyControllerScript;  ///< cameraOnMouse is read
    Ref<CameraOrbitCar> cameraOrbitCarScript;///< the yard's exterior camera
    Ref<Node> cabina;                        ///< pivot: the cabin
    float x = 0;                             ///< degrees of yaw
    float y = 0;                             ///< degrees of pitch
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLi = -30;                      ///< degrees
    float yMaxLi = 85;                       ///< degrees
    float distance = 6;                      ///< m

    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
