#pragma once
/// The close orbit around the crane operator's cabin: same look keys as the exterior camera,
/// no zoom.
#include "cameras/OrbitCamera.h"
#include "platform/Object.h"

namespace ly {

class CameraOrbitCar;
class KeyController;
class TypeRegistry;

class CamCabine : public OrbitCamera {
public:
    Ref<KeyController> keyControllerScript;   ///< cameraOnMouse is read
    Ref<CameraOrbitCar> cameraOrbitCarScript; ///< the yard's exterior camera
    Ref<Node> cabina;                         ///< pivot: the cabin
    /// The look turns with the cabin (the operator's seat), so x = 0 looks along the boom.
    bool turnWithCabin = false;

    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
