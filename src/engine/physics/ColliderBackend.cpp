/*
 * Turns a collider component into Bullet objects and keeps them in step with its node. build()
 * makes the shape and records the values it came from; setOwner() then places it: as a child of
 * the body's compound, as a trigger object riding on the body, or as a static or trigger object of
 * its own when there is no body. update() compares a key of the shape's inputs and a hash of the
 * nodes up to the owner, and rebuilds or moves only what changed.
 */
#include "engine/physics/ColliderBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BackendAccess.h"
#include "engine/physics/BodyBackend.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderShapes.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/ConvexHullCollider.h"
#include "platform/CylinderCollider.h"
#include "platform/MeshCollider.h"
#include "platform/Node.h"
#include "platform/SphereCollider.h"

namespace ly {

ColliderBackend::ColliderBackend(BulletWorld& world, Collider& c) : world_(world), c_(c) {
    // The kind is settled before build(), since both build() and key() switch on it and cast
    // without checking.
    if (dynamic_cast<SphereCollider*>(&c)) kind_ = Kind::Sphere;
    else if (dynamic_cast<CapsuleCollider*>(&c)) kind_ = Kind::Capsule;
    else if (dynamic_cast<CylinderCollider*>(&c)) kind_ = Kind::Cylinder;
    else if (dynamic_cast<ConvexHullCollider*>(&c)) kind_ = Kind::Hull;
    else if (dynamic_cast<MeshCollider*>(&c)) kind_ = Kind::Mesh;
    build();
    BackendAccess::backend(c) = this;
}

ColliderBackend::~ColliderBackend() {
    BackendAccess::backend(c_) = nullptr;
    // The shape must leave the body's compound and the world before the members are freed, because
    // Bullet holds plain pointers to them.
    if (inCompound()) owner_->detach(this);
    if (placed_ && owner_ && trigger_) owner_->removeRider(this);
    removeObject();
}

bool ColliderBackend::inCompound() const {
    return placed_ && owner_ && !trigger_ && kind_ != Kind::Mesh;
}

uint64_t ColliderBackend::serial() const { return c_.serial(); }

namespace {
float sumOf(const std::vector<Vec3>& v) {
    float s = 0;
    // The unequal weights tell the axes apart: a point moved from (1,0,0) to (0,1,0) changes the
    // sum from 1 to 3.
    for (auto& p : v) s += p.x * 1.0f + p.y * 3.0f + p.z * 7.0f;
    return s;
}
} // namespace

ColliderBackend::Key ColliderBackend::key() const {
    Vec3 s = c_.node().lossyScale();
    // Slots 0 to 2 hold the scale, 3 to 5 the centre and 6 the trigger flag; from 7 on the meaning
    // depends on the kind. A field that shapes the collider has to be in here, or update() won't
    // rebuild when it changes.
    Key k{s.x, s.y, s.z, c_.center.x, c_.center.y, c_.center.z, c_.isTrigger ? 1.f : 0.f};
    switch (kind_) {
    case Kind::Box: {
        auto& b = static_cast<const BoxCollider&>(c_);
        k[7] = b.size.x, k[8] = b.size.y, k[9] = b.size.z;
        break;
    }
    case Kind::Sphere: k[7] = static_cast<const SphereCollider&>(c_).radius; break;
    case Kind::Capsule: {
        auto& b = static_cast<const CapsuleCollider&>(c_);
        k[7] = b.radius, k[8] = b.height, k[9] = float(b.direction);
        break;
    }
    case Kind::Cylinder: {
        auto& b = static_cast<const CylinderCollider&>(c_);
        k[7] = b.radius, k[8] = b.height, k[9] = float(b.direction);
        break;
    }
    case Kind::Hull: {
        auto& b = static_cast<const ConvexHullCollider&>(c_);
        k[7] = float(b.points.size()), k[8] = sumOf(b.points);
        break;
    }
    case Kind::Mesh: {
        auto& b = static_cast<const MeshCollider&>(c_);
        k[7] = float(b.vertices.size()), k[8] = sumOf(b.vertices),
        k[9] = float(b.triangles.size());
        break;
    }
    }
    return k;
}

void ColliderBackend::build() {
    trigger_ = c_.isTrigger;
    key_ = key();
    Vec3 s = c_.node().lossyScale();
    // Mirroring is dropped so that sizes and volume stay positive: a scale of (-2, 1, 1) doubles
    // the volume. A mesh counts as volume 0.
    s = {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
    mesh_.reset();
    switch (kind_) {
    case Kind::Box: shape_ = makeBox(static_cast<BoxCollider&>(c_), s); break;
    case Kind::Sphere: shape_ = makeSphere(static_cast<SphereCollider&>(c_), s); break;
    case Kind::Capsule: shape_ = makeCapsule(static_cast<CapsuleCollider&>(c_), s); break;
    case Kind::Cylinder: shape_ = makeCylinder(static_cast<CylinderCollider&>(c_), s); break;
    case Kind::Hull: shape_ = makeHull(static_cast<ConvexHullCollider&>(c_), s); break;
    case Kind::Mesh:
        mesh_ = std::make_unique<TriangleSoup>();
        shape_ = makeMesh(static_cast<MeshCollider&>(c_), s, *mesh_);
        break;
    }
    volume_ = kind_ == Kind::Mesh ? 0 : c_.volume() * s.x * s.y * s.z;
    // Lets code that is handed only a Bullet shape, such as a compound's child, get back to this
    // backend.
    shape_->setUserPointer(this);
    shape_->setUserIndex(kColliderShapeTag);
}

// A Bullet transform carries no scale, so only position and rotation go in here; build() has
// already put the scale into the shape.
btTransform ColliderBackend::worldPose() const {
    const Node& n = c_.node();
    return toBt(n.transformPoint(c_.center), n.rotation());
}

void ColliderBackend::computeLocal() {
    // The collider's pose as seen from the owner's node: without rotation, a body at x = 10 and a
    // collider at x = 12 give a local x of 2.
    if (owner_) local_ = ly::worldPose(owner_->component().node()).inverse() * worldPose();
    else local_.setIdentity();
}

// Hashes the nodes from the collider up to, but not including, the owner's node, so moving the
// body itself changes nothing. The node addresses catch reparenting and the versions catch moves.
// reached turns false when the owner is no longer above the collider; without an owner the walk
// ends at the root and it is true.
uint64_t ColliderBackend::chainKey(bool& reached) const {
    const Node* stop = owner_ ? &owner_->component().node() : nullptr;
    uint64_t h = 1469598103934665603ull;
    const Node* n = &c_.node();
    for (; n && n != stop; n = n->parent()) {
        h = (h ^ uint64_t(reinterpret_cast<uintptr_t>(n))) * 1099511628211ull;
        h = (h ^ n->transformVersion()) * 1099511628211ull;
    }
    reached = n == stop;
    return h;
}

void ColliderBackend::setOwner(BodyBackend* b) {
    // placed_ is tested as well because a null owner is a valid placement, different from not
    // being placed yet.
    if (b == owner_ && placed_) return;
    orphan();
    owner_ = b;
    bool reached = true;
    chain_ = chainKey(reached);
    computeLocal();
    placed_ = true;
    if (kind_ == Kind::Mesh && b) return; // static only: not simulated under a body
    if (b && !trigger_) b->attach(this);
    else placeObject();
    if (b && trigger_) b->addRider(this);
}

// inCompound() reads owner_ and placed_, so both are cleared last. On a collider that was never
// placed this does nothing.
void ColliderBackend::orphan() {
    if (inCompound()) owner_->detach(this);
    if (owner_ && trigger_) owner_->removeRider(this);
    removeObject();
    owner_ = nullptr;
    placed_ = false;
}

bool ColliderBackend::update() {
    if (!placed_) return false; // waits for the owners to be resolved
    bool reached = true;
    uint64_t chain = chainKey(reached);
    // The owner is no longer an ancestor, so a pose relative to it would be meaningless; the
    // placement is left alone and the caller gets false.
    if (!reached) return false;
    if (key() != key_) {
        // orphan() clears owner_, hence the copy. It must run before build() replaces the shape
        // that the compound or the object still uses, and it makes setOwner() place the collider
        // again even though the owner is the same.
        BodyBackend* owner = owner_;
        orphan();
        build();
        setOwner(owner);
        return true;
    }
    if (chain == chain_) return true;
    chain_ = chain;
    computeLocal();
    // A trigger riding on a body needs only the new local_ here; poseOnOwner() applies it to the
    // object.
    if (inCompound()) owner_->childMoved(this);
    else if (!owner_ && object_) {
        object_->setWorldTransform(worldPose());
        world_.dynamicsWorld().updateSingleAabb(object_.get()); // a resting object's box stays put
        if (trigger_) world_.stir(object_.get());
    }
    return true;
}

void ColliderBackend::poseOnOwner() {
    // Objects without an owner are skipped, as update() moves those when their node moves.
    if (owner_ && object_) object_->setWorldTransform(owner_->nodeFrame() * local_);
}

void ColliderBackend::placeObject() {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(this);
    object_->setFriction(c_.friction);
    object_->setRestitution(c_.bounciness);
    object_->setWorldTransform(owner_ ? owner_->nodeFrame() * local_ : worldPose());
    auto& w = world_.dynamicsWorld();
    if (trigger_) {
        object_->setUserIndex(kTriggerObject);
        object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // A trigger with no body of its own reports only colliders of bodies.
        int mask = owner_ ? group::All ^ group::Trigger : group::Dynamic | group::Kinematic;
        w.addCollisionObject(object_.get(), group::Trigger, mask);
        if (!owner_) world_.stir(object_.get());
    } else {
        object_->setUserIndex(kStaticObject);
        object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        // Static objects are not paired with static or kinematic ones.
        w.addCollisionObject(object_.get(), group::Static,
                             group::All ^ group::Static ^ group::Kinematic);
        // At rest, like a static body: a sleeping body on it is then not tested against it.
        world_.setResting(object_.get(), true);
    }
}

void ColliderBackend::removeObject() {
    if (!object_) return;
    // The world keeps a raw pointer, so the object is taken out before it is freed.
    world_.dynamicsWorld().removeCollisionObject(object_.get());
    object_.reset();
}

} // namespace ly
