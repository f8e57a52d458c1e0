#pragma once
/// Registration of this folder's behaviours; the runner calls it once per process.
#include <string>
#include <vector>

namespace ly {
class TypeRegistry;
void registerMissionTypes(TypeRegistry& r);
/// The scenes the game's flow loads by name (the linter checks that each exists).
std::vector<std::string> missionSceneNames();
} // namespace ly
