#include "platform/FixedJoint.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/JointBackend.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"

namespace ly {

void FixedJoint::registerType(TypeRegistry& r) {
    r.add<FixedJoint>("FixedJoint")
        .ref("connectedBody", &FixedJoint::connectedBody)
        .validate([](FixedJoint& j, std::vector<FieldProblem>& out) {
            checkJointBodies(j, j.connectedBody.get(), out);
        });
}

FixedJoint::~FixedJoint() {
    if (backend_) backend_->world().removeJoint(*this);
}
void FixedJoint::onEnable() {
    if (auto* w = BulletWorld::of(node())) w->addJoint(*this);
}
void FixedJoint::onDisable() {
    if (backend_) backend_->world().removeJoint(*this);
}
void FixedJoint::onDestroy() { onDisable(); }

RigidBody* FixedJoint::body() const { return node().getComponentInParent<RigidBody>(); }

} // namespace ly
