#pragma once
/// The level-selection package: the level configuration (data/config/levels.json), the level
/// profile (per level: completed, and named boolean properties such as "star_1") kept across
/// runs, the current level, and loading a level by its configured name through the
/// between-levels loading screen.
///   { "levels": [
///       { "name": "Level Select", "scene": "Level Selects", "order": 0, "unlock": "always",
///         "listed": false },
///       { "name": "1", "scene": "1", "order": 1, "unlock": "always", "title": "Üç Sandık",
///         "goal": "Üç sandığı sarı alana taşı" },
///       { "name": "2", "scene": "2", "order": 2, "unlock": "completed:1" } ] }
/// An unlock rule is "always" or "completed:NAME" (open once that level is completed).
#include <string>
#include <string_view>
#include <vector>

namespace ly::Levels {

struct LevelInfo {
    std::string name;   ///< the configured name, used to load it
    std::string scene;  ///< the scene it loads
    int order = 0;      ///< position in the level list
    std::string unlock; ///< unlock rule
    std::string title;  ///< shown in the level list
    std::string goal;   ///< one line telling the player what to do
    bool listed = true; ///< shown in the level list
    // From the profile:
    bool unlocked = false;
    bool completed = false;
    int stars = 0;      ///< how many of star_1, star_2, star_3 are set
};

/// The configured levels in their order, with the profile's state.
std::vector<LevelInfo> levels();
/// The level being played: the one last loaded by name when the active scene is its scene,
/// else the first configured level whose scene is active; empty when none is.
std::string currentLevel();
/// The configured entry of the current level (an empty name when there is none).
LevelInfo current();

/// Profile of the current level. Each change is saved in its own transaction before it returns.
void setProperty(std::string_view property, bool value);
bool property(std::string_view level, std::string_view property);
void setCompleted(bool completed = true);
bool completed(std::string_view level);

/// Loads the configured level through the loading screen; an unknown name is logged.
void load(std::string_view levelName);

} // namespace ly::Levels
