#include "platform/Camera.h"

#include "engine/core/Engine.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void Camera::registerType(TypeRegistry& r) {
    LY_TYPE(r, Camera)
        LY_FIELDS(fieldOfView, nearClip, farClip)
        LY_ENUM(clear, {"Sky", "SolidColor"})
        LY_FIELDS(background, depth);
}

Camera* Camera::main() {
    Engine* e = Engine::current();
    Scene* s = e ? e->scene() : nullptr;
    if (!s) return nullptr;
    Camera* best = nullptr;
    s->forEachNode([&](Node& n) {
        if (!n.activeInHierarchy()) return;
        for (auto* c : n.getComponents<Camera>())
            if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    });
    return best;
}

} // namespace ly
