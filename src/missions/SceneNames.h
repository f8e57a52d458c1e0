#pragma once
/// The scenes and level entry the game's flow loads by name. The linter checks that each exists.
#include <array>
#include <string_view>

namespace ly::SceneNames {
inline constexpr std::string_view kMenu = "Giris";
inline constexpr std::string_view kLevelSelect = "Level Selects";
inline constexpr std::string_view kFirstLevel = "1";
inline constexpr std::string_view kFreePlay = "serbest";
/// The level-configuration entry that leads to the level list.
inline constexpr std::string_view kLevelListEntry = "Level Select";
inline constexpr std::array<std::string_view, 4> kLoadedScenes = {kMenu, kLevelSelect, kFirstLevel,
                                                                  kFreePlay};
} // namespace ly::SceneNames
