#pragma once
/// Reads material files (data/materials/NAME.json) into shared Material assets.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ly {

class Material;

/// Builds a material from its JSON description; false with an error naming the bad key.
bool materialFromJson(const nlohmann::json& j, Material& out, std::string& error);
/// The asset loader registered for "Material".
std::shared_ptr<void> loadMaterialAsset(const std::string& path, std::string& error);

} // namespace ly
