#pragma once
// Exact lookups of registered UI component types on a node. The UI passes visit every element
// each frame; comparing registered types is much cheaper than casting.
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

class UiKinds {
public:
    /// The registered type of T (nullptr when T is not registered).
    template <class T> static const TypeInfo* of() {
        static const TypeInfo* t = TypeRegistry::global().find(typeid(T));
        return t;
    }
    /// Is the component exactly of type T?
    template <class T> static bool is(const Component* c) { return c->type() && c->type() == of<T>(); }
    /// The first live component of exactly type T on the node.
    template <class T> static T* on(const Node& n) {
        for (size_t i = 0; i < n.componentCount(); ++i) {
            Component* c = n.component(i);
            if (is<T>(c) && !c->destroyPending()) return static_cast<T*>(c);
        }
        return nullptr;
    }
};

} // namespace ly
