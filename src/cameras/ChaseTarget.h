#pragma once
/// Points the chase camera at whichever vehicle is being driven: the pivot of the truck while
/// its engine runs, the crane carrier's while its engine runs; with both engines off the
/// camera keeps the vehicle it last followed.
///
///   { "type": "ChaseTarget", "chase": "/MainCamera", "truck": "/Truck",
///     "truckPivot": "/Truck/truckCam", "crane": "/TruckCrane", "cranePivot": "/TruckCrane/craneCam" }
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class CarControllerCrane;
class CarControllerTruck;
class Rotate90Degrees;
class TypeRegistry;

class ChaseTarget : public Behaviour {
public:
    Ref<Rotate90Degrees> chase;      ///< its targetObject is set here
    Ref<CarControllerTruck> truck;   ///< enabled while the truck's engine runs
    Ref<Node> truckPivot;
    Ref<CarControllerCrane> crane;   ///< enabled while the crane carrier's engine runs
    Ref<Node> cranePivot;

    void onFrame() override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
