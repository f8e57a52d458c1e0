/*
 * Delegates to each class's own registerType, so a new component here needs its include and a
 * call; MyQuizAnalytics, a plain static helper, has no entry.
 */
#include "services/ServiceTypes.h"

#include "platform/Reflect.h"
#include "services/GameManagerr.h"
#include "services/MyTelvarinMain.h"
#include "services/ReklamInterstitial.h"
#include "services/analitik.h"
#include "services/banner.h"
#include "services/bildirim.h"

namespace ly {

void registerServiceTypes(TypeRegistry& r) {
    banner::registerType(r);
    ReklamInterstitial::registerType(r);
    MyTelvarinMain::registerType(r);
    analitik::registerType(r);
    bildirim::registerType(r);
    GameManagerr::registerType(r);
}

} // namespace ly
