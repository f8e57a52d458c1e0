/*
 * Looks up the analytics service on every call, so no pointer to it is kept.
 */
#include "services/MyQuizAnalytics.h"

#include "platform/Analytics.h"
#include "platform/Services.h"

namespace ly {

void MyQuizAnalytics::LogLevelStartEvent(const std::string& levelName) {
    if (auto* a = Services::get<Analytics>()) a->logEvent(levelName);
}

} // namespace ly
