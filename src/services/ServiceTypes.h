#pragma once
/// Registers the services folder's component types.
namespace ly {
class TypeRegistry;
void registerServiceTypes(TypeRegistry& r);
} // namespace ly
