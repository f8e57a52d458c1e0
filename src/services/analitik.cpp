/*
 * Reads the active scene's name once and sends it through MyQuizAnalytics; a scene named "3" logs
 * "Bolum_3".
 */
#include "services/analitik.h"

#include "platform/Reflect.h"
#include "platform/SceneFlow.h"
#include "services/MyQuizAnalytics.h"

namespace ly {

void analitik::registerType(TypeRegistry& r) { LY_TYPE(r, analitik) LY_STATE(sahne); }

void analitik::onFirstFrame() {
    sahne = SceneFlow::activeName();
    MyQuizAnalytics::LogLevelStartEvent("Bolum_" + sahne);
}

} // namespace ly
