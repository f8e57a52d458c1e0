#pragma once
/// A stand-alone orbit around one vehicle: wheel zoom, and the look frozen while right Shift is
/// held. It never touches the pointer.
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class TypeRegistry;

class CameraOrbitEx : public Behaviour {
public:
    Ref<Node> target_Car; ///< pivot
    float distance = 6;   ///< m
    float x = 0;          ///< degrees of yaw
    float y = 0;          ///< degrees of pitch
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLi = -30;   ///< degrees
    float yMaxLi = 85;    ///< degrees

    void onAfterFrame() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
