/*
 * Sets one colour on a list of renderers, driven by loads entering and leaving and by cargoFinish,
 * which calls ChangeColor through Instance.
 */
#include "missions/targetChangeColor.h"

#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Renderer.h"

namespace ly {

SharedInstance<targetChangeColor> targetChangeColor::Instance;

void targetChangeColor::registerType(TypeRegistry& r) {
    LY_TYPE(r, targetChangeColor)
        LY_FIELDS(_rend, baseColor, finishColor)
        LY_METHOD(ChangeColor);
}

void targetChangeColor::onCreate() { Instance.set(this); }

void targetChangeColor::onTriggerEnter(Collider& other) {
    if (other.node().compareTag("Cargo")) paint(finishColor);
}

void targetChangeColor::onTriggerLeave(Collider& other) {
    if (other.node().compareTag("Cargo")) paint(baseColor);
}

// Called once a delivery has hidden the target, so the load colour is not left on it for the next
// showing.
void targetChangeColor::ChangeColor() { paint(baseColor); }

void targetChangeColor::paint(Color c) {
    for (auto& r : _rend)
        if (r) r->setColor(c);
}

} // namespace ly
