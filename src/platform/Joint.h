#pragma once
/// What every joint has: the body it is on (the nearest body on its node or above) and the body
/// it connects to (empty: the world). The joint types are ConfigurableJoint and FixedJoint.
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

struct BackendAccess;
class RigidBody;
class JointBackend;

class Joint : public Component {
public:
    Ref<RigidBody> connectedBody; ///< empty: the joint holds against the world

    ~Joint() override;
    /// The body this joint is on.
    RigidBody* body() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    Joint() = default;

private:
    friend struct BackendAccess; // the engine's one way in (engine/core/BackendAccess.h)
    JointBackend* backend_ = nullptr; // the simulated joint, while enabled
};

} // namespace ly
