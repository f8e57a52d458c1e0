#pragma once
/// The build's fixed settings under data/config/: data/config/FILE.json holds one object of named
/// values, every one checked by --lint. The game reads
///   GameConfig::text("adverts", "bannerAdUnitId")        the banner's ad unit
///   GameConfig::text("adverts", "interstitialAdUnitId")  the full-screen advert's ad unit
///   GameConfig::text("store", "storePage")               the rating button's address
///   GameConfig::text("store", "moreGames")               the more-games address ("" opens nothing)
#include <string>
#include <string_view>

namespace ly::GameConfig {

/// The text value `key` of data/config/FILE.json; `fallback` when the file or key is missing.
std::string text(std::string_view file, std::string_view key, std::string_view fallback = "");

} // namespace ly::GameConfig
