#pragma once
/// On the hook body: hands the crane's rope length to the hook's joint and gives the hanging
/// hook its small steadying force.
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class CraneController;
class TypeRegistry;

class HookCrane : public Behaviour {
public:
    Ref<CraneController> craneControllerScript; ///< whose limitHook is applied

    /// Sets the hook joint's linear limit to the rope length, then Imp(). Without a joint (the
    /// hook is stowed) nothing changes.
    void UpDownHook();
    /// Sets the hook's constant force to (0, 0.01, 0) when it has one.
    void Imp();

    static void registerType(TypeRegistry& r);
};

} // namespace ly
