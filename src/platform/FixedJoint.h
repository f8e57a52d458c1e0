#pragma once
/// Holds its body at the pose relative to connectedBody (or to the world when empty) that it
/// has when the joint is made. The two joined bodies do not collide with each other.
///   { "type": "FixedJoint", "connectedBody": "/Crane/Hook" }
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class TypeRegistry;
class RigidBody;
class JointBackend;

class FixedJoint : public Component {
public:
    Ref<RigidBody> connectedBody; ///< empty: fixed to the world

    ~FixedJoint() override;
    static void registerType(TypeRegistry& r);
    RigidBody* body() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class JointBackend;
    friend class BulletWorld;
    JointBackend* backend_ = nullptr;
};

} // namespace ly
