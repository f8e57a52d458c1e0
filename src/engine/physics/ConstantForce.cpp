/*
 * Registers the force and torque fields, and keeps the component on its BulletWorld's list of
 * constant forces from onEnable until onDisable.
 */
#include "platform/ConstantForce.h"

#include "engine/physics/BulletWorld.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void ConstantForce::registerType(TypeRegistry& r) {
    LY_TYPE(r, ConstantForce)
        LY_FIELDS(force, torque);
}

void ConstantForce::onEnable() {
    if (auto* w = BulletWorld::of(node())) w->addConstantForce(*this);
}
void ConstantForce::onDisable() {
    if (auto* w = BulletWorld::find(node())) w->removeConstantForce(*this);
}

} // namespace ly
