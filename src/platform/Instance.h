#pragma once
/// The shared-instance pattern: a class keeps its newest live instance in a static slot.
/// The slot is a weak reference, so it reads empty once that instance (or its scene) is gone.
#include "platform/Object.h"

namespace ly {

template <class T>
class SharedInstance {
public:
    void set(T* p) { ref_ = p; }
    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }
    operator T*() const { return ref_.get(); }

private:
    Ref<T> ref_;
};

} // namespace ly
