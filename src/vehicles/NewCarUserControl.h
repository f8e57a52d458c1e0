#pragma once
/// Hands the virtual-input axes to the NewCarController on its own node every physics step:
/// "Vertical" is both the accelerator and the foot brake.
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class NewCarController;
class TypeRegistry;

class NewCarUserControl : public Behaviour {
public:
    void onCreate() override;
    void onPhysicsStep() override;
    static void registerType(TypeRegistry& r);

private:
    Ref<NewCarController> m_Car; // found on the same node when created
};

} // namespace ly
