#include "platform/ConstantForce.h"

#include "engine/physics/BulletWorld.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void ConstantForce::registerType(TypeRegistry& r) {
    r.add<ConstantForce>("ConstantForce")
        .field("force", &ConstantForce::force)
        .field("torque", &ConstantForce::torque);
}

void ConstantForce::onEnable() {
    if (auto* w = BulletWorld::of(node())) w->addConstantForce(*this);
}
void ConstantForce::onDisable() {
    if (auto* w = BulletWorld::find(node())) w->removeConstantForce(*this);
}

} // namespace ly
