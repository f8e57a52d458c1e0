#pragma once
/// The game's log: plain lines, no levels. Lines go to stderr, the log file and the run's dump.
#include <string>
#include <string_view>

namespace ly::Log {
void line(std::string_view text);
} // namespace ly::Log
