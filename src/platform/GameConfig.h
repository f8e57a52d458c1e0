#pragma once
/// The build's fixed settings under data/config/ (ad-unit identifiers, store addresses):
/// data/config/FILE.json holds one object of named values, checked by --lint.
///   { "bannerAdUnitId": "house-banner-top", "interstitialAdUnitId": "house-interstitial" }
#include <string>
#include <string_view>

namespace ly::GameConfig {

/// The text value `key` of data/config/FILE.json; `fallback` when the file or key is missing.
std::string text(std::string_view file, std::string_view key, std::string_view fallback = "");

} // namespace ly::GameConfig
