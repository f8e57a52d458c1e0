/*
 * Guards the JSON library on both sides. parseJson scans the nesting with a plain loop before the
 * parser runs, then turns the library's exceptions into a message. When a number is too large, the
 * text is scanned again to find its line and its place in the document, work done only on that
 * failure.
 */
#include "engine/core/JsonText.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ly {

// Brackets inside strings are ignored. Unbalanced text can pass, since finding that fault is left
// to the parser.
bool jsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

namespace {
// A number too large for a double stands at [at, at + size) of the text.
struct Overflow {
    size_t at = 0, size = 0;
    int line = 1;
};

std::vector<Overflow> overflowingNumbers(std::string_view text) {
    std::vector<Overflow> found;
    bool inString = false;
    int line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Takes every character a number may contain; at the end of the text the search gives
            // npos, which min cuts to the size.
            size_t end = std::min(text.find_first_not_of("0123456789+-.eE", i), text.size());
            std::string token(text.substr(i, end - i));
            if (!std::isfinite(std::strtod(token.c_str(), nullptr))) found.push_back({i, end - i, line});
            // The loop's own ++i then lands on the first character after the number.
            i = end - 1;
        }
    }
    return found;
}

// "line 12: the number 1e400 is out of range, at /root/components/0/mass": the place is found by
// parsing again with a marker where the number stood.
std::string describeOverflow(std::string_view text) {
    auto found = overflowingNumbers(text);
    if (found.empty()) return "a number is out of range";
    const Overflow& first = found.front();
    std::string where = "line " + std::to_string(first.line) + ": the number " +
                        std::string(text.substr(first.at, first.size)) + " is out of range";
    std::string marked(text);
    // Working from the last number to the first keeps the earlier offsets valid. The first becomes
    // the marker string and the others 0, so the text can be parsed.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        marked.replace(it->at, it->size, it == found.rend() - 1 ? "\"\\u0001\"" : "0");
    try {
        // flatten maps each value to its JSON pointer, which gives the place. If this parse fails,
        // the line number alone is reported.
        const nlohmann::json flat = nlohmann::json::parse(marked).flatten();
        for (auto& [pointer, value] : flat.items())
            if (value == "\u0001") return where + ", at " + pointer;
    } catch (const nlohmann::json::exception&) {
    }
    return where;
}
} // namespace

bool parseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    if (!jsonDepthWithin(text)) {
        error = "not valid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        // out is assigned only after a complete parse, so a failure leaves it unchanged. The
        // out_of_range handler must precede the one for its base class.
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range& e) {
        error = describeOverflow(text); // "1e400" does not fit a double
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    return true;
}

std::string dumpJson(const nlohmann::ordered_json& j, int indent) {
    return j.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string dumpJson(const nlohmann::json& j, int indent) {
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace ly
