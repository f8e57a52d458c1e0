#pragma once
/// The outside-service providers of an engine, one per interface type (platform/Services.h).
/// The providers themselves are modules owned by the engine; the registry only finds them.
#include <map>
#include <typeindex>

namespace ly {

class ServiceRegistry {
public:
    /// Makes `provider` the answer for interface S (a later one replaces an earlier one).
    template <class S> void provide(S* provider) {
        providers_[std::type_index(typeid(S))] = static_cast<void*>(provider);
    }
    template <class S> void withdraw() { providers_.erase(std::type_index(typeid(S))); }
    void* find(std::type_index kind) const {
        auto it = providers_.find(kind);
        return it == providers_.end() ? nullptr : it->second;
    }

private:
    std::map<std::type_index, void*> providers_;
};

} // namespace ly
