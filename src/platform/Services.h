#pragma once
/// The outside services (adverts, analytics and messaging, the rating prompt, opening an
/// address) reached by their interface type. Each kind has one provider at most; a game run
/// without one (a test engine, a platform that lacks the service) answers nullptr, and the
/// game goes on without it:
///   if (auto* ads = Services::get<Advertising>()) ads->showBanner(view);
#include <typeindex>

namespace ly::Services {

/// The provider registered for an interface type, or nullptr.
void* find(std::type_index kind);

template <class S> S* get() { return static_cast<S*>(find(std::type_index(typeid(S)))); }

} // namespace ly::Services
