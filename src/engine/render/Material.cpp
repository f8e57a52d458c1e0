/*
 * Keeps a material's keywords as a list without duplicates, calling touch() only when a keyword is
 * really added or removed.
 */
#include "platform/Material.h"

#include <algorithm>

namespace ly {

void Material::enableKeyword(std::string_view keyword) {
    if (isKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    touch();
}

void Material::disableKeyword(std::string_view keyword) {
    auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    touch();
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

Color Material::activeEmission() const {
    // Without the keyword the stored emission colour is ignored and black is returned.
    return isKeywordEnabled("_EMISSION") ? emission : Color{0, 0, 0, 1};
}

} // namespace ly
