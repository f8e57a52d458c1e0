/*
 * Registers the camera's fields for reflection and picks the scene's main camera, or nullptr
 * without an engine, scene or enabled camera.
 */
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
    // Only a greater depth replaces the best, so on a tie the first one met stays.
    for (Camera* c : s->componentsOf<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

} // namespace ly
