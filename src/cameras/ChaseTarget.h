#pragma once
/// Points the chase camera at the machine being driven: the power and mode controller picks the
/// truck's or the crane carrier's pivot when it starts an engine (as it does for the orbit
/// camera), and the chase camera follows that pivot from then on.
///
///   { "type": "ChaseTarget", "chase": "/MainCamera", "truckPivot": "/Truck/truckCam",
///     "cranePivot": "/TruckCrane/craneCam" }
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/PivotChoice.h"

namespace ly {

class Rotate90Degrees;
class TypeRegistry;

class ChaseTarget : public Behaviour, public PivotChoice {
public:
    Ref<Rotate90Degrees> chase; ///< its targetObject is set here
    Ref<Node> truckPivot;
    Ref<Node> cranePivot;

    void followTruck(bool truck) override;

    static void registerType(TypeRegistry& r);
};

} // namespace ly
