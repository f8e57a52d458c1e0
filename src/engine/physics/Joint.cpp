/*
 * Ties a joint component to its physics world: enabling adds it, while disabling, destroying or
 * deleting it removes it through the backend.
 */
#include "platform/Joint.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/JointBackend.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"

namespace ly {

void checkJointBodies(const Joint& joint, std::vector<FieldProblem>& out) {
    const RigidBody* own = joint.body();
    if (!own) out.push_back({"", "a joint needs a RigidBody on its node or above"});
    else if (joint.connectedBody.get() == own)
        out.push_back({"connectedBody", "connects the joint's own body to itself"});
}

Joint::~Joint() {
    // JointBackend's destructor clears the joint's backend pointer, so once the backend is gone a
    // further removal is skipped.
    if (backend_) backend_->world().removeJoint(*this);
}
void Joint::onEnable() {
    if (auto* w = BulletWorld::of(node())) w->addJoint(*this);
}
void Joint::onDisable() {
    if (backend_) backend_->world().removeJoint(*this);
}
void Joint::onDestroy() { onDisable(); }

// Looked up on each call, so the result follows the node when it moves to another parent.
RigidBody* Joint::body() const { return node().getComponentInParent<RigidBody>(); }

} // namespace ly
