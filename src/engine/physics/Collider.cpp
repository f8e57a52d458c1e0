/*
 * Ties a collider component's life cycle to its scene's physics world: enabling joins it, while
 * disabling or destruction takes it out through the backend, if there is one. It also answers
 * which body the collider belongs to.
 */
#include "platform/Collider.h"

#include "engine/physics/BodyBackend.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderBackend.h"
#include "engine/physics/ColliderFields.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"

namespace ly {

void checkColliderCommon(const Collider& c, std::vector<FieldProblem>& out) {
    // Written as a negated test so that NaN, which fails every comparison, is reported too.
    if (!(c.friction >= 0)) out.push_back({"friction", "must not be negative"});
    if (!(c.bounciness >= 0 && c.bounciness <= 1))
        out.push_back({"bounciness", "must be between 0 and 1"});
}

Collider::~Collider() {
    if (backend_) backend_->world().removeCollider(*this);
}

RigidBody* Collider::attachedRigidbody() const {
    // Once placed, the owner already resolved is the answer, and null means no body. Before that,
    // the nearest active body is searched for from this node upwards.
    if (backend_ && backend_->placed()) {
        BodyBackend* b = backend_->owner();
        return b ? &b->component() : nullptr;
    }
    for (const Node* n = &node(); n; n = n->parent())
        for (auto* rb : n->getComponents<RigidBody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::onEnable() {
    if (auto* w = BulletWorld::of(node())) w->addCollider(*this);
}
void Collider::onDisable() {
    if (backend_) backend_->world().removeCollider(*this);
}
void Collider::onDestroy() {
    onDisable();
    if (auto* w = BulletWorld::find(node())) w->colliderDestroyed(*this);
}

} // namespace ly
