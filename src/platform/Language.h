#pragma once
/// The language on-screen texts are shown in. Texts keep their authored words in the data; the
/// canvas shows each through the string table of the current language (data/strings/CODE.json,
/// authored text → shown text), so scenes, dumps and stored values never change with it.
#include <string>
#include <string_view>
#include <vector>

namespace ly::Language {
/// Codes of the languages there are tables for ("en", "tr"), in menu order.
const std::vector<std::string>& codes();
/// The stored choice ("language"), else the one the system locale names.
std::string current();
/// Stores the player's choice; an unknown code is ignored.
void set(std::string_view code);
/// The language a locale names: LC_ALL, then LC_MESSAGES, then LANG; "tr..." is Turkish,
/// anything else (or nothing) English.
std::string fromLocale();
/// How an authored text is shown in the current language: the table's entry, else the text as
/// it stands (also every text without letters: numbers, times).
std::string translate(std::string_view source);
} // namespace ly::Language
