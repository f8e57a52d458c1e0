#include "engine/core/JsonText.h"

#include <cmath>
#include <cstdlib>

namespace ly {

bool jsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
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
// Where the first number too large for a double stands ("line 12: 1e400").
std::string overflowingNumber(std::string_view text) {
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
            size_t end = text.find_first_not_of("0123456789+-.eE", i);
            std::string token(text.substr(i, end == std::string_view::npos ? text.size() - i : end - i));
            if (!std::isfinite(std::strtod(token.c_str(), nullptr)))
                return "line " + std::to_string(line) + ": the number " + token + " is out of range";
            i += token.size() - 1;
        }
    }
    return "a number is out of range";
}
} // namespace

bool parseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    if (!jsonDepthWithin(text)) {
        error = "not valid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range& e) {
        error = overflowingNumber(text); // "1e400" does not fit a double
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
