#pragma once
/// Registers every component type (engine and game) once per process.

namespace ly {
class TypeRegistry;
void registerCraneTypes(TypeRegistry& r);
void registerVehicleTypes(TypeRegistry& r);
void registerCameraTypes(TypeRegistry& r);
void registerServiceTypes(TypeRegistry& r);
void registerMechanismTypes(TypeRegistry& r);
void registerAllTypes();
} // namespace ly
