#pragma once
/// Base of everything a scene owns (nodes and components) and the weak references to it.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace ly {

class Object;
struct ObjectToken {
    Object* ptr = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    /// Creation serial: unique, increasing, never reused in a run.
    uint64_t serial() const { return serial_; }
    const std::shared_ptr<ObjectToken>& token() const { return token_; }
    /// True once a destruction has been ordered (it takes effect at the end of the frame).
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    std::shared_ptr<ObjectToken> token_;
    uint64_t serial_;
    bool destroyPending_ = false;
};

/// Untyped weak reference: reads empty once its target is destroyed.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) { reset(o); }
    Object* object() const { return token_ ? token_->ptr : nullptr; }
    void reset(const Object* o = nullptr) { token_ = o ? o->token() : nullptr; }
    explicit operator bool() const { return object() != nullptr; }

private:
    std::shared_ptr<ObjectToken> token_;
};

/// Typed weak reference to a node or a component. T may also be an interface that a component
/// implements (a class with virtual functions that is not an Object): the reference then holds
/// the component and reads it through that interface, so one folder can drive another's
/// component without seeing its class.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* p) : RefBase(asObject(p)) {}
    Ref& operator=(T* p) { reset(asObject(p)); return *this; }
    T* get() const {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(object());
        else return dynamic_cast<T*>(object());
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    static const Object* asObject(T* p) {
        if constexpr (std::is_base_of_v<Object, T>) return p;
        else return dynamic_cast<const Object*>(p);
    }
};

} // namespace ly
