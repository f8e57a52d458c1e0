#pragma once
/// Registers the controls folder's components.
namespace ly {
class TypeRegistry;
void registerControlsTypes(TypeRegistry& r);
} // namespace ly
