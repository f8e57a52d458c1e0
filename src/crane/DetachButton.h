#pragma once
/// Shows a load's release button only while that load hangs on the hook.
///
///   { "type": "DetachButton", "props": "Load", "button": "Controls/Detach" }
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class Props;
class TypeRegistry;

class DetachButton : public Behaviour {
public:
    Ref<Props> props;  ///< the load; attached while its cargoCapture_Bool is false
    Ref<Node> button;  ///< the release button, shown while attached

    void onFrame() override;

    static void registerType(TypeRegistry& r);

private:
    int shown_ = -1; // what it last made the button show (-1: not yet)
};

} // namespace ly
