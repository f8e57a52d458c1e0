/*
 * Holds the table of component types with their fields and methods, and calls methods by name.
 * Types are found by name or by C++ type through a plain scan that gives the first match or
 * nullptr. The entries live behind pointers, so their addresses hold while the table grows;
 * components keep such an address as their type.
 */
#include "platform/Reflect.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/World.h"

namespace ly {

namespace {
// An interface that components implement is not registered: name it as its class is written.
std::string readableTypeName(std::type_index t) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must go back through free. If it
    // fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string s = status == 0 && name ? name.get() : t.name();
    return s.starts_with("ly::") ? s.substr(4) : s;
}
} // namespace

const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

std::string FieldInfo::refTypeName() const {
    if (refIsNode) return "Node";
    // Looked up when needed: the target type may register after the type that refers to it.
    if (auto* t = TypeRegistry::global().find(refCppType)) return t->name;
    return readableTypeName(refCppType);
}

TypeRegistry& TypeRegistry::global() {
    // Created on first use, so static initialisers in other source files can register types in
    // whatever order they run.
    static TypeRegistry r;
    return r;
}

TypeInfo& TypeRegistry::insert(const char* name, const std::type_info& t) {
    for (auto& ti : types_)
        if (ti->name == name) {
            // Registering again replaces the table (keeps registration idempotent).
            ti->fields.clear();
            // The entry is emptied in place, so pointers to it that are already held stay valid.
            ti->methods.clear();
            ti->validate = nullptr;
            ti->cppType = t;
            return *ti;
        }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = t;
    types_.push_back(std::move(info));
    return *types_.back();
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::type_index idx) const {
    for (auto& t : types_)
        if (t->cppType == idx) return t.get();
    return nullptr;
}

bool invokeMethod(Component* c, std::string_view method, const MethodArg& arg) {
    // The result says whether a call was made; World::sendMessage uses it to notice that nobody
    // received the message.
    if (!c || !c->type()) return false;
    const MethodInfo* m = c->type()->findMethod(method);
    if (!m) return false;
    m->call(c, arg);
    return true;
}

} // namespace ly
