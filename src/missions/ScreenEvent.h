#pragma once
/// Reports that a screen came up, as an analytics event named by the text.
#include <string_view>

namespace ly {
void logScreenEvent(std::string_view name);
}
