/*
 * Registers the connected body as the fixed joint's only field here and leaves the load check to
 * checkJointBodies.
 */
#include "platform/FixedJoint.h"

#include "engine/physics/JointBackend.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"

namespace ly {

void FixedJoint::registerType(TypeRegistry& r) {
    LY_TYPE(r, FixedJoint)
        .ref<Ref<RigidBody>>("connectedBody", &Joint::connectedBody)
        .validate([](FixedJoint& j, std::vector<FieldProblem>& out) { checkJointBodies(j, out); });
}

} // namespace ly
