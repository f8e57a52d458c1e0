#include "services/GameManagerr.h"

#include "platform/Reflect.h"
#include "platform/Settings.h"

namespace ly {

void GameManagerr::registerType(TypeRegistry& r) {
    LY_TYPE(r, GameManagerr) LY_REF(ratePrompt, Required);
}

void GameManagerr::Init() {
    int n = Settings::getInt("gameOpenCounter", 0) + 1;
    Settings::setInt("gameOpenCounter", n); // durable by the next flush or a clean exit
    if (ratePrompt) ratePrompt->init(n);
}

} // namespace ly
