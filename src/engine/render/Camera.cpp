#include "platform/Camera.h"

#include "engine/core/Engine.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void Camera::registerType(TypeRegistry& r) {
    r.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .enumeration("clear", &Camera::clear, {"Sky", "SolidColor"})
        .field("background", &Camera::background)
        .field("depth", &Camera::depth);
}

Camera* Camera::main() {
    Engine* e = Engine::current();
    Scene* s = e ? e->scene() : nullptr;
    if (!s) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : s->componentsOf<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

} // namespace ly
