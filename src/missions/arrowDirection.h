#pragma once
/// The pointer arrow: always turned toward the current goal, the load while it waits and the
/// finish target while the forks are under the load. The goal is looked up by tag every frame,
/// so the arrow goes on showing the way after a delivered load is gone.
#include "platform/Component.h"
#include "platform/Instance.h"
#include "platform/Object.h"

namespace ly {

class Node;
class TypeRegistry;

class arrowDirection : public Behaviour {
public:
    static SharedInstance<arrowDirection> Instance;

    bool isFinish = false; ///< true: point at the finish target; false: at the load
    Ref<Node> target;      ///< the current goal

    void onCreate() override;
    void onFrame() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
