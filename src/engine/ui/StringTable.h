#pragma once
// One language's table of shown texts: authored text → the words shown for it.
#include <map>
#include <string>
#include <string_view>

namespace ly {

class StringTable {
public:
    /// Reads a JSON object of strings; false with the reason when the file is missing or broken.
    bool load(const std::string& file, std::string& error);
    /// The entry for an authored text; nullptr when the table has none.
    const std::string* find(std::string_view source) const;
    const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }
    /// Does a text hold words to translate (a Latin letter, Turkish ones included)?
    static bool hasLetters(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> entries_;
};

} // namespace ly
