/*
 * Polls one key each frame and reloads the active scene by index, leaving the time scale alone.
 */
#include "missions/Reset.h"

#include "platform/Input.h"
#include "platform/Reflect.h"
#include "platform/SceneFlow.h"

namespace ly {

void Reset::onFrame() {
    if (Input::pressed(Key::R)) SceneFlow::load(SceneFlow::activeIndex());
}

void Reset::registerType(TypeRegistry& r) { LY_TYPE(r, Reset); }

} // namespace ly
