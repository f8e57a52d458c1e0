// Component types and module of this subsystem.
#include "engine/EngineTypes.h"
#include "engine/physics/PhysicsModule.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/ConfigurableJoint.h"
#include "platform/ConstantForce.h"
#include "platform/ConvexHullCollider.h"
#include "platform/CylinderCollider.h"
#include "platform/FixedJoint.h"
#include "platform/MeshCollider.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"
#include "platform/SphereCollider.h"
#include "platform/WheelCollider.h"

namespace ly {

// Each type describes its own fields in its registerType, as RigidBody does with ranges and a
// validator; this only calls them in turn on r. A physics component added later needs its own line
// here to be registered along with these.
void registerPhysicsTypes(TypeRegistry& r) {
    RigidBody::registerType(r);
    BoxCollider::registerType(r);
    SphereCollider::registerType(r);
    CapsuleCollider::registerType(r);
    CylinderCollider::registerType(r);
    ConvexHullCollider::registerType(r);
    MeshCollider::registerType(r);
    ConfigurableJoint::registerType(r);
    FixedJoint::registerType(r);
    ConstantForce::registerType(r);
    WheelCollider::registerType(r);
}

// Returned as the Module base; the new module holds no worlds until a scene first asks for one.
std::unique_ptr<Module> makePhysicsModule() { return std::make_unique<PhysicsModule>(); }

} // namespace ly
