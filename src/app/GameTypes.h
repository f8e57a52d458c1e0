#pragma once
/// Registers every component type (engine and game) once per process.
#include <string>
#include <vector>

namespace ly {
class TypeRegistry;
void registerCraneTypes(TypeRegistry& r);
void registerVehicleTypes(TypeRegistry& r);
void registerCameraTypes(TypeRegistry& r);
void registerMechanismTypes(TypeRegistry& r);
void registerMissionTypes(TypeRegistry& r);
/// The scenes the game's flow loads by name (the linter checks that each exists).
std::vector<std::string> missionSceneNames();
void registerAllTypes();
} // namespace ly
