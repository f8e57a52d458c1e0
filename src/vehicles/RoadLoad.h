#pragma once
/// The road's and the air's pull on a wheeled body: air drag grows with the square of the speed,
/// rolling resistance with the load on each grounded wheel. It acts whether or not an engine
/// runs, so a coasting vehicle slows down by itself.
///
///   { "type": "RoadLoad", "dragArea": 6.5, "rollingResistance": 0.012 }
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class RigidBody;
class TypeRegistry;
class WheelCollider;

class RoadLoad : public Behaviour {
public:
    Ref<RigidBody> rg;              ///< the body; empty: the one on this node
    float dragArea = 0;             ///< m², drag coefficient × frontal area
    float airDensity = 1.2f;        ///< kg/m³
    float rollingResistance = 0;    ///< share of each grounded wheel's load that holds it back

    /// Air drag on a body moving at this velocity, N.
    Vec3 airDrag(Vec3 velocity) const;

    void onFirstFrame() override;
    void onPhysicsStep() override;

    static void registerType(TypeRegistry& r);

private:
    RigidBody* body() const;

    std::vector<Ref<WheelCollider>> wheels; // the body's own wheels, found once
};

} // namespace ly
