#pragma once
/// The one way the game's behaviours log analytics events: by name, without parameters.
#include <string>

namespace ly {

class MyQuizAnalytics {
public:
    /// Logs an event named `levelName` (nothing happens without an analytics service).
    static void LogLevelStartEvent(const std::string& levelName);
};

} // namespace ly
