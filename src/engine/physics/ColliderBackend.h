#pragma once
// The simulated side of a Collider: its Bullet shape, and where it lives — a child of its body's
// shape, a static object of its own, or (triggers) an object that is solid to nothing.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ly {

class BodyBackend;
class BulletWorld;
class Collider;
class Node;
struct TriangleSoup;

class ColliderBackend {
public:
    ColliderBackend(BulletWorld& world, Collider& c);
    ~ColliderBackend();
    ColliderBackend(const ColliderBackend&) = delete;
    ColliderBackend& operator=(const ColliderBackend&) = delete;

    BulletWorld& world() const { return world_; }
    Collider& component() const { return c_; }
    uint64_t serial() const;
    bool isTrigger() const { return trigger_; }
    bool isMesh() const { return mesh_ != nullptr; }
    btCollisionShape* shape() const { return shape_.get(); }
    /// Volume in m³ with the node's scale (0 for meshes).
    float volume() const { return volume_; }

    BodyBackend* owner() const { return owner_; }
    /// Moves the collider to another body (nullptr: static). Triggers keep their own object.
    void setOwner(BodyBackend* b);
    /// Pose in the owner's node frame (m, unscaled).
    const btTransform& local() const { return local_; }
    int childIndex = -1; // in the owner's compound, set by the owner
    /// The object of a static or trigger collider (nullptr for a body's solid collider).
    btCollisionObject* object() const { return object_.get(); }

    /// Per step, before the world steps: shape fields and pose. False when the node is no longer
    /// under its owner (the owners must be resolved again).
    bool update();
    /// Places a trigger riding on a body at the body's current pose.
    void poseOnOwner();
    /// The owner is leaving: out of the world until the owners are resolved again.
    void orphan();
    bool placed() const { return placed_; }

private:
    using Key = std::array<float, 12>;
    bool inCompound() const; // a solid part of its body's shape
    Key key() const;
    void build();
    void computeLocal();
    uint64_t chainKey(bool& reached) const;
    void placeObject();
    void removeObject();
    btTransform worldPose() const;

    enum class Kind { Box, Sphere, Capsule, Cylinder, Hull, Mesh };
    BulletWorld& world_;
    Collider& c_;
    Kind kind_ = Kind::Box;
    bool placed_ = false;
    bool trigger_ = false;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<TriangleSoup> mesh_;
    float volume_ = 0;
    Key key_{};
    uint64_t chain_ = 0;
    BodyBackend* owner_ = nullptr;
    btTransform local_ = btTransform::getIdentity();
    std::unique_ptr<btCollisionObject> object_;
};

} // namespace ly
