#pragma once
// Reading a component's fields by their registered names (private run-time state included), and
// feeding keys and axes between frames, for the vehicle and camera tests.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Engine.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Reflect.h"
#include "support/Headless.h"

namespace ly::test {

/// The field of this name on a component, as the dump sees it.
template <class T> T& fieldOf(Component* c, std::string_view name) {
    static T dummy{};
    if (!c) {
        ADD_FAILURE() << "no component for field " << name;
        return dummy;
    }
    const FieldInfo* f = c->type() ? c->type()->findField(name) : nullptr;
    if (!f) {
        ADD_FAILURE() << c->typeName() << " has no field " << name;
        return dummy;
    }
    return *static_cast<T*>(f->addr(c));
}

inline void down(HeadlessGame& g, Key k) { g.engine().input().keyDown(k); }
inline void up(HeadlessGame& g, Key k) { g.engine().input().keyUp(k); }
/// The key goes down, one frame runs, the key goes up (released in the next frame).
inline void tap(HeadlessGame& g, Key k, float dt = 1.0f / 60) {
    down(g, k);
    g.frames(1, dt);
    up(g, k);
}

} // namespace ly::test
