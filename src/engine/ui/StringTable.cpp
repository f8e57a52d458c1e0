/*
 * Fills a table of texts from a JSON object and looks texts up in it. hasLetters needs no table,
 * so a caller can pass over numbers and signs before any lookup.
 */
#include "engine/ui/StringTable.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace ly {

bool StringTable::load(const std::string& file, std::string& error) {
    entries_.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    // With exceptions off, broken JSON yields a discarded value, which is not an object, so the
    // next test catches it too.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        error = file + ": not a JSON object of texts";
        return false;
    }
    for (auto& [source, shown] : doc.items()) {
        if (!shown.is_string()) {
            error = file + ": the entry for \"" + source + "\" is not a text";
            return false;
        }
        entries_[source] = shown.get<std::string>();
    }
    return true;
}

const std::string* StringTable::find(std::string_view source) const {
    // The map's transparent comparison lets the view be searched without building a string.
    auto it = entries_.find(source);
    return it == entries_.end() ? nullptr : &it->second;
}

bool StringTable::hasLetters(std::string_view text) {
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
        // Lead bytes of Latin-1 and Latin Extended-A letters: ç ö ü ğ ş ı İ and their kin.
        if (c >= 0xC3 && c <= 0xC5) return true;
    }
    return false;
}

} // namespace ly
