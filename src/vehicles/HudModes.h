#pragma once
/// Fits the on-screen controls to what the player is doing: the crane's panel shows during crane
/// operation, the driving instruments while an engine runs and the crane is off, the driving
/// hints whenever the crane is off, and the engine and crane buttons are lit while what they
/// switch is on.
///
///   { "type": "HudModes", "power": "/Controls", "craneGroup": ["/CranePanel/Buttons"],
///     "driveGroup": ["/DrivingHud/Instruments"], "offCraneGroup": ["/DrivingHud/Help"],
///     "truckEngineButton": "/DrivingHud/Engines/TruckEngine" }
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class Image;
class ONOFFTruckCrane;
class TypeRegistry;

class HudModes : public Behaviour {
public:
    enum class Mode : int { Idle, Driving, Crane };

    Ref<ONOFFTruckCrane> power;            ///< engines and crane operation are read here
    std::vector<Ref<Node>> craneGroup;     ///< shown in crane operation
    std::vector<Ref<Node>> driveGroup;     ///< shown while driving
    std::vector<Ref<Node>> offCraneGroup;  ///< shown whenever crane operation is off
    Ref<Image> truckEngineButton;          ///< lit while the truck's engine runs
    Ref<Image> craneEngineButton;          ///< lit while the crane carrier's engine runs
    Ref<Image> craneOperationButton;       ///< lit in crane operation
    Color32 onColor{46, 168, 79, 255};
    Color32 offColor{43, 52, 64, 255};

    Mode mode() const;

    void onFrame() override;

    static void registerType(TypeRegistry& r);

private:
    void light(const Ref<Image>& button, bool on) const;
};

} // namespace ly
