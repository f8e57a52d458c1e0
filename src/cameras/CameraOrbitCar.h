#pragma once
/// The exterior camera of the truck-crane yard: orbits the truck's or the crane's pivot with the
/// mouse, zooms with the wheel, and frees the pointer while the look key is held.
#include "cameras/OrbitCamera.h"
#include "platform/Object.h"
#include "platform/PivotChoice.h"

namespace ly {

class KeyController;
class TypeRegistry;

class CameraOrbitCar : public OrbitCamera, public PivotChoice {
public:
    Ref<KeyController> keyControllerScript; ///< cameraOnMouse is read
    Ref<Node> truckCam;            ///< pivot while cameraCraneTruck is true
    Ref<Node> craneCam;            ///< pivot while cameraCraneTruck is false
    bool cameraCraneTruck = false; ///< true = truck pivot

    void followTruck(bool truck) override { cameraCraneTruck = truck; }

    void onFirstFrame() override;
    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
