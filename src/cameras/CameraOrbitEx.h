#pragma once
/// A stand-alone orbit around one vehicle: wheel zoom, and the look frozen while right Shift is
/// held. It never touches the pointer.
#include "cameras/OrbitCamera.h"
#include "platform/Object.h"

namespace ly {

class TypeRegistry;

class CameraOrbitEx : public OrbitCamera {
public:
    Ref<Node> target_Car; ///< pivot

    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
