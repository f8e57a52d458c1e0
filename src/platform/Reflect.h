#pragma once
/// One field table per component type, shared by the scene loader, the state dump and the linter.
/// Each class registers itself with an explicit call; every field is named once, by its member:
///   void CraneController::registerType(TypeRegistry& r) {
///       LY_TYPE(r, CraneController)
///           LY_REF(keyControllerScript, Required)
///           LY_FIELD(speedArrow0).range(0, 90).unit("deg/s")
///           LY_FIELDS(forArrow_0, backArrow_0)        // several plain fields at once
///           LY_FIELD(suspensionSpring.spring)         // a member of a struct member
///           LY_STATE(onOffCrane_Bool)                 // run-time state: dumped, not set from data
///           LY_ENUM(driveType, {"FrontWheel", "RearWheel"})
///           LY_METHODS(hokac, hokkapat);              // operations bound to buttons and scripts
///   }
/// A derived component lists its base's table first with `.base<Base>()`.
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class Collider;
class Node;

enum class FieldKind {
    Bool, Int, Float, String, Vec2, Vec3, Quat, Color, Color32, Key, Enum, Ref, Asset, Prefab, List
};
enum FieldFlags : unsigned { Optional = 0, Required = 1, Private = 2 };

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Float;
    FieldKind elemKind = FieldKind::Float; ///< element kind of a List
    unsigned flags = 0;
    std::string refType;                   ///< Asset: the asset type (Ref: see refTypeName)
    std::type_index refCppType = typeid(void); ///< Ref: the target's C++ type
    bool refIsNode = false;                ///< Ref: the target is a node, not a component
    std::vector<std::string> enumNames;    ///< Enum: names by value
    /// Allowed range of a number (inclusive); infinite bounds when the field sets none.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    std::string unit;                      ///< for the docs and lint messages ("m/s", "deg")
    bool hasRange() const { return std::isfinite(min) || std::isfinite(max); }
    std::function<void*(Component*)> addr; ///< the member inside a component
    // Ref fields: does a target fit, and the target of a reference stored at a place.
    bool (*accepts)(Object*) = nullptr;
    // List fields.
    size_t (*listSize)(void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;
    /// Ref: "Node" or the registered name of the target's component type.
    std::string refTypeName() const;
    bool isPrivate() const { return flags & Private; }
    bool isRequired() const { return flags & Required; }
};

/// Argument of a public operation bound to a button or called by a script.
struct MethodArg {
    enum class Kind { None, Text, Bool, Int, Float } kind = Kind::None;
    std::string text;
    bool flag = false;
    int integer = 0;
    float number = 0;
};
struct MethodInfo {
    std::string name;
    MethodArg::Kind argKind = MethodArg::Kind::None;
    std::function<void(Component*, const MethodArg&)> call;
};

/// A problem found while checking a component: the field it concerns and what is wrong.
struct FieldProblem {
    std::string field;
    std::string message;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::function<void(Component*, std::vector<FieldProblem>&)> validate;
    /// Which frame hooks the class overrides (bits: 1 frame, 2 physics step, 4 after frame):
    /// the frame calls no others on its components.
    uint8_t frameHooks = 7;
    /// Which trigger hooks it overrides (bits: 1 enter, 2 stay, 4 leave).
    uint8_t triggerHooks = 7;
    const FieldInfo* findField(std::string_view n) const;
    const MethodInfo* findMethod(std::string_view n) const;
};

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsAsset : std::false_type {};
template <class T> struct IsAsset<Asset<T>> : std::true_type { using Target = T; };
template <class T> struct IsList : std::false_type {};
template <class T, class A> struct IsList<std::vector<T, A>> : std::true_type { using Elem = T; };

template <class M> constexpr FieldKind kindOf() {
    if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int> || std::is_same_v<M, int32_t>) return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<M, Vec2>) return FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, Vec3>) return FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, Quat>) return FieldKind::Quat;
    else if constexpr (std::is_same_v<M, Color>) return FieldKind::Color;
    else if constexpr (std::is_same_v<M, Color32>) return FieldKind::Color32;
    else if constexpr (std::is_same_v<M, Key>) return FieldKind::Key;
    else if constexpr (std::is_enum_v<M>) return FieldKind::Enum;
    else if constexpr (IsRef<M>::value) return FieldKind::Ref;
    else if constexpr (IsAsset<M>::value) return FieldKind::Asset;
    else if constexpr (std::is_same_v<M, Prefab>) return FieldKind::Prefab;
    else if constexpr (IsList<M>::value) return FieldKind::List;
    else static_assert(sizeof(M) == 0, "unsupported field type");
}
} // namespace detail

class TypeRegistry;

template <class C>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& reg, TypeInfo& info) : reg_(reg), info_(info) {}

    /// Configuration set in scene data, reached through an accessor (see LY_FIELD); the macros
    /// name the field after its member so the two cannot drift apart.
    template <class Get> TypeBuilder& fieldAt(const char* name, Get get, unsigned flags = 0) {
        return addAt(name, get, flags, {});
    }
    /// An enum field stored by name.
    template <class Get>
    TypeBuilder& enumAt(const char* name, Get get, std::vector<std::string> names, unsigned flags = 0) {
        return addAt(name, get, flags, std::move(names));
    }
    /// A public operation given as an accessor returning its member-function pointer.
    template <class Get> TypeBuilder& methodAt(const char* name, Get get) {
        return method(name, get(static_cast<C*>(nullptr)));
    }
    /// Configuration whose data name is not its member's name (kept for data written that way).
    template <class M> TypeBuilder& field(const char* name, M C::*member, unsigned flags = 0) {
        return add(name, member, flags, {});
    }
    /// A member of a plain struct member whose data name is not "outer.inner".
    template <class S, class M>
    TypeBuilder& field(const char* name, S C::*outer, M S::*inner, unsigned flags = 0) {
        return addAt(name, [outer, inner](C* c) -> M& { return (c->*outer).*inner; }, flags, {});
    }
    /// A reference or asset whose data name is not its member's name.
    template <class M> TypeBuilder& ref(const char* name, M C::*member, unsigned flags = 0) {
        return add(name, member, flags, {});
    }
    template <class M> TypeBuilder& asset(const char* name, M C::*member, unsigned flags = 0) {
        return add(name, member, flags, {});
    }
    template <class M>
    TypeBuilder& enumeration(const char* name, M C::*member, std::vector<std::string> names,
                             unsigned flags = 0) {
        return add(name, member, flags, std::move(names));
    }
    /// Run-time state whose dumped name is not its member's name.
    template <class M> TypeBuilder& state(const char* name, M C::*member) {
        return add(name, member, Private, {});
    }
    /// Allowed range of the field added last; out-of-range values are load errors.
    TypeBuilder& range(double lo, double hi) {
        if (!info_.fields.empty()) { info_.fields.back().min = lo; info_.fields.back().max = hi; }
        return *this;
    }
    /// Unit of the field added last, for the docs and lint messages.
    TypeBuilder& unit(const char* u) {
        if (!info_.fields.empty()) info_.fields.back().unit = u;
        return *this;
    }
    /// A public operation callable from buttons, scripts and messages.
    TypeBuilder& method(const char* name, void (C::*fn)()) {
        return addMethod(name, MethodArg::Kind::None,
                         [fn](Component* c, const MethodArg&) { (static_cast<C*>(c)->*fn)(); });
    }
    TypeBuilder& method(const char* name, void (C::*fn)(std::string)) {
        return addMethod(name, MethodArg::Kind::Text, [fn](Component* c, const MethodArg& a) {
            (static_cast<C*>(c)->*fn)(a.text);
        });
    }
    TypeBuilder& method(const char* name, void (C::*fn)(const std::string&)) {
        return addMethod(name, MethodArg::Kind::Text, [fn](Component* c, const MethodArg& a) {
            (static_cast<C*>(c)->*fn)(a.text);
        });
    }
    TypeBuilder& method(const char* name, void (C::*fn)(bool)) {
        return addMethod(name, MethodArg::Kind::Bool, [fn](Component* c, const MethodArg& a) {
            (static_cast<C*>(c)->*fn)(a.flag);
        });
    }
    TypeBuilder& method(const char* name, void (C::*fn)(int)) {
        return addMethod(name, MethodArg::Kind::Int, [fn](Component* c, const MethodArg& a) {
            (static_cast<C*>(c)->*fn)(a.integer);
        });
    }
    TypeBuilder& method(const char* name, void (C::*fn)(float)) {
        return addMethod(name, MethodArg::Kind::Float, [fn](Component* c, const MethodArg& a) {
            (static_cast<C*>(c)->*fn)(a.number);
        });
    }
    /// Copies the fields, operations and check of the base type B, which must be registered
    /// first: registering in the wrong order throws, naming both types.
    template <class B> TypeBuilder& base();
    /// A check run after loading; report problems by field.
    TypeBuilder& validate(std::function<void(C&, std::vector<FieldProblem>&)> fn) {
        info_.validate = [fn](Component* c, std::vector<FieldProblem>& out) {
            fn(*static_cast<C*>(c), out);
        };
        return *this;
    }

private:
    template <class M>
    TypeBuilder& add(const char* name, M C::*member, unsigned flags, std::vector<std::string> names) {
        return addAt(name, [member](C* c) -> M& { return c->*member; }, flags, std::move(names));
    }
    template <class Get>
    TypeBuilder& addAt(const char* name, Get get, unsigned flags, std::vector<std::string> names) {
        using M = std::remove_cvref_t<decltype(get(static_cast<C*>(nullptr)))>;
        FieldInfo f;
        f.name = name;
        f.kind = detail::kindOf<M>();
        f.flags = flags;
        f.enumNames = std::move(names);
        f.addr = [get](Component* c) -> void* { return &get(static_cast<C*>(c)); };
        describe<M>(f);
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class M> void describe(FieldInfo& f);
    TypeBuilder& addMethod(const char* name, MethodArg::Kind k,
                           std::function<void(Component*, const MethodArg&)> fn) {
        info_.methods.push_back({name, k, std::move(fn)});
        return *this;
    }
    TypeRegistry& reg_;
    TypeInfo& info_;
};

class TypeRegistry {
public:
    /// The registry every module registers into at start-up.
    static TypeRegistry& global();
    template <class C> TypeBuilder<C> add(const char* name) {
        TypeInfo& t = insert(name, typeid(C));
        t.create = [] { return std::unique_ptr<Component>(new C()); };
        // A hook the class (or a base between it and Component) overrides names that class.
        using Hook = void (Component::*)();
        t.frameHooks = uint8_t((std::is_same_v<decltype(&C::onFrame), Hook> ? 0 : 1) |
                               (std::is_same_v<decltype(&C::onPhysicsStep), Hook> ? 0 : 2) |
                               (std::is_same_v<decltype(&C::onAfterFrame), Hook> ? 0 : 4));
        using TriggerHook = void (Component::*)(Collider&);
        t.triggerHooks = uint8_t((std::is_same_v<decltype(&C::onTriggerEnter), TriggerHook> ? 0 : 1) |
                                 (std::is_same_v<decltype(&C::onTriggerStay), TriggerHook> ? 0 : 2) |
                                 (std::is_same_v<decltype(&C::onTriggerLeave), TriggerHook> ? 0 : 4));
        return TypeBuilder<C>(*this, t);
    }
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const std::type_info& t) const { return find(std::type_index(t)); }
    const TypeInfo* find(std::type_index t) const;
    /// The type name used in data for a C++ class ("Node" for nodes).
    template <class T> std::string nameOf() const {
        if constexpr (std::is_same_v<T, Node>) return "Node";
        else { auto* t = find(typeid(T)); return t ? t->name : std::string(typeid(T).name()); }
    }
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    TypeInfo& insert(const char* name, const std::type_info& t);
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

template <class C>
template <class B>
TypeBuilder<C>& TypeBuilder<C>::base() {
    static_assert(std::is_base_of_v<B, C>, "base<B>() needs B to be a base class");
    const TypeInfo* b = reg_.find(typeid(B));
    if (!b)
        throw std::logic_error("type " + info_.name + " lists base " + typeid(B).name() +
                               ", which is not registered yet: register the base first");
    for (auto& f : b->fields) info_.fields.push_back(f);
    for (auto& m : b->methods) info_.methods.push_back(m);
    if (b->validate && !info_.validate) info_.validate = b->validate;
    return *this;
}

template <class C>
template <class M>
void TypeBuilder<C>::describe(FieldInfo& f) {
    if constexpr (detail::IsRef<M>::value) {
        using T = typename detail::IsRef<M>::Target;
        f.refCppType = typeid(T);
        f.refIsNode = std::is_same_v<T, Node>;
        f.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
    } else if constexpr (detail::IsAsset<M>::value) {
        // The loader is picked by the asset's own type, so a field cannot name the wrong one.
        f.refType = detail::IsAsset<M>::Target::kAssetType;
    } else if constexpr (detail::IsList<M>::value) {
        using E = typename detail::IsList<M>::Elem;
        f.elemKind = detail::kindOf<E>();
        f.listSize = [](void* p) { return static_cast<M*>(p)->size(); };
        f.listResize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
        f.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
        if constexpr (detail::IsRef<E>::value) {
            using T = typename detail::IsRef<E>::Target;
            f.refCppType = typeid(T);
            f.refIsNode = std::is_same_v<T, Node>;
            f.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
        }
    }
}

// Field-naming macros: each names a field once, after its member, and is written in a chain
// after LY_TYPE (see the example at the top). The accessor lambdas live inside the class's own
// registerType, so they may reach private members.
#define LY_TYPE(registry, T) (registry).add<T>(#T)
#define LY_FIELD(m, ...) .fieldAt(#m, [](auto* c_) -> auto& { return c_->m; } __VA_OPT__(,) __VA_ARGS__)
#define LY_REF(m, ...) LY_FIELD(m __VA_OPT__(,) __VA_ARGS__)
#define LY_STATE(m) LY_FIELD(m, ::ly::Private)
#define LY_ENUM(m, ...) .enumAt(#m, [](auto* c_) -> auto& { return c_->m; }, __VA_ARGS__)
#define LY_METHOD(m) \
    .methodAt(#m, [](auto* c_) { return &std::remove_pointer_t<decltype(c_)>::m; })
#define LY_FIELDS(...) LY_FOR_EACH(LY_FIELD, __VA_ARGS__)
#define LY_STATES(...) LY_FOR_EACH(LY_STATE, __VA_ARGS__)
#define LY_METHODS(...) LY_FOR_EACH(LY_METHOD, __VA_ARGS__)

// Applies a one-argument macro to each of up to 256 arguments.
#define LY_PARENS_ ()
#define LY_EXPAND_(...) LY_EXPAND4_(LY_EXPAND4_(LY_EXPAND4_(LY_EXPAND4_(__VA_ARGS__))))
#define LY_EXPAND4_(...) LY_EXPAND3_(LY_EXPAND3_(LY_EXPAND3_(LY_EXPAND3_(__VA_ARGS__))))
#define LY_EXPAND3_(...) LY_EXPAND2_(LY_EXPAND2_(LY_EXPAND2_(LY_EXPAND2_(__VA_ARGS__))))
#define LY_EXPAND2_(...) LY_EXPAND1_(LY_EXPAND1_(LY_EXPAND1_(LY_EXPAND1_(__VA_ARGS__))))
#define LY_EXPAND1_(...) __VA_ARGS__
#define LY_FOR_EACH(macro, ...) __VA_OPT__(LY_EXPAND_(LY_FOR_EACH_STEP_(macro, __VA_ARGS__)))
#define LY_FOR_EACH_STEP_(macro, a, ...) \
    macro(a) __VA_OPT__(LY_FOR_EACH_AGAIN_ LY_PARENS_(macro, __VA_ARGS__))
#define LY_FOR_EACH_AGAIN_() LY_FOR_EACH_STEP_

/// Calls a registered public operation by name; false when the type has none of that name.
bool invokeMethod(Component* c, std::string_view method, const MethodArg& arg = {});

} // namespace ly
