#pragma once
/// The finish target's colour: green while a load is inside it, blue otherwise. Each renderer
/// gets a colour of its own, so nothing else that shares the material changes.
#include <vector>

#include "platform/Component.h"
#include "platform/Instance.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class Renderer;
class TypeRegistry;

class targetChangeColor : public Behaviour {
public:
    static SharedInstance<targetChangeColor> Instance;

    std::vector<Ref<Renderer>> _rend; ///< the target's visible parts
    Color baseColor{0, 0, 1, 1};      ///< empty target
    Color finishColor{0, 1, 0, 1};    ///< a load is inside

    /// Paints the target in its empty colour.
    void ChangeColor();

    void onCreate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerLeave(Collider& other) override;
    static void registerType(TypeRegistry& r);

private:
    void paint(Color c);
};

} // namespace ly
