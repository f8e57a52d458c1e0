#pragma once
/// Checks of a scene file's "settings" object, with the same field codec and range metadata as
/// components: a physics step or solver setting the engine cannot run is a load error.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ly {

/// Adds one line per bad "settings.physics" key ("FILE: settings.physics.fixedStep: ...").
void checkPhysicsSettings(const nlohmann::json& settings, const std::string& file,
                          std::vector<std::string>& errors);

} // namespace ly
