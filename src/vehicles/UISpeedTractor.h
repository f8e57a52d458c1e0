#pragma once
/// The speedometer needle: the newest needle to start is the one both carriers turn.
#include "platform/Component.h"
#include "platform/Instance.h"

namespace ly {

class TypeRegistry;

class UISpeedTractor : public Behaviour {
public:
    static inline float minSpeed = 117.7f; ///< degrees, needle angle at the low end
    static inline float maxSpeed = -83.3f; ///< degrees, needle angle at the high end
    static inline SharedInstance<UISpeedTractor> thisSpeed; ///< the registered needle

    /// Turns the registered needle for a speed within min..max (does nothing without a needle).
    static void ShowSpeed(float speed, float min, float max);
    /// The needle angle for a speed, degrees.
    static float needleAngle(float speed, float min, float max);

    void onFirstFrame() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
