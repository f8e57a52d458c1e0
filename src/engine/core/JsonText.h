#pragma once
/// Every JSON text the game reads or writes goes through here: reading refuses nesting deeper
/// than any data needs (before anything recurses into it) and numbers beyond a double; writing
/// never fails on text that is not UTF-8.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ly {

/// Deepest nesting of arrays and objects accepted in a data file.
constexpr int kMaxJsonDepth = 512;

/// True when no array or object in the text is nested deeper than maxDepth.
bool jsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);
/// Parses a whole JSON text; false with a one-line reason on any fault.
bool parseJson(std::string_view text, nlohmann::json& out, std::string& error);
/// Writes JSON; bytes that are not UTF-8 become U+FFFD instead of failing.
std::string dumpJson(const nlohmann::ordered_json& j, int indent = -1);
std::string dumpJson(const nlohmann::json& j, int indent = -1);

} // namespace ly
