#pragma once
/// Stored settings: strings and 32-bit integers kept across runs.
#include <cstdint>
#include <string>
#include <string_view>

namespace ly::Settings {
std::string getString(std::string_view key, std::string_view fallback = "");
int32_t getInt(std::string_view key, int32_t fallback = 0);
void setString(std::string_view key, std::string_view value);
void setInt(std::string_view key, int32_t value);
bool hasKey(std::string_view key);
void deleteKey(std::string_view key);
void deleteAll();
/// Makes everything written so far durable now.
void flush();
} // namespace ly::Settings
