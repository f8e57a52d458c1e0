/*
 * Writes the event as one log line and does nothing more.
 */
#include "missions/ScreenEvent.h"

#include <string>

#include "platform/Log.h"

namespace ly {

void logScreenEvent(std::string_view name) { Log::line("Analytics event: " + std::string(name)); }

} // namespace ly
