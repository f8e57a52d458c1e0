#pragma once
/// A view into the scene from its node (looking along the node's +Z, +Y up). Of the cameras that
/// are enabled on active nodes the one with the highest depth renders (the first in scene
/// order on a tie). Switching views is switching enabled flags; a disabled camera's node keeps
/// its pose, so it shows the current view the moment it is enabled again.
///
///   { "type": "Camera", "fieldOfView": 60, "nearClip": 0.1, "farClip": 800,
///     "clear": "Sky", "background": [0.5, 0.6, 0.7, 1], "depth": 0 }
#include "platform/Component.h"
#include "platform/Math.h"

namespace ly {

class TypeRegistry;

enum class CameraClear : int { Sky, SolidColor };

class Camera : public Component {
public:
    float fieldOfView = 60;              ///< vertical, degrees
    float nearClip = 0.1f;               ///< metres
    float farClip = 1000;                ///< metres (the quality's draw distance may cut nearer)
    CameraClear clear = CameraClear::Sky; ///< the scene's sky gradient, or a flat colour
    Color background{0.45f, 0.55f, 0.65f, 1}; ///< the flat colour of SolidColor
    int depth = 0;                       ///< the highest enabled camera renders

    /// The camera that renders now in the active scene; nullptr when none is enabled.
    static Camera* main();

    static void registerType(TypeRegistry& r);
};

} // namespace ly
