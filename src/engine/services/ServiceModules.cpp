// The local providers of the outside services, made and registered by interface type.
#include <filesystem>

#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/services/DesktopOpener.h"
#include "engine/services/HouseAdverts.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/RatingDialog.h"
#include "engine/store/SettingsStore.h"
#include "platform/RateAppPrompt.h" // registered with the providers
#include "platform/Reflect.h"
#include "platform/Services.h"

namespace ly {

void registerServiceProviderTypes(TypeRegistry& r) { RateAppPrompt::registerType(r); }

// The raw pointer is registered before the move, which leaves m empty. The engine takes over
// ownership, so the registered pointer is good only while the engine keeps the module.
template <class M, class S> static void addProvider(Engine& e, std::unique_ptr<M> m) {
    e.services().provide<S>(m.get());
    e.addModule(std::move(m));
}

void addServiceModules(Engine& e, bool spawnOpener) {
    bool kept = e.settings().persistent();
    // Without persistent settings both paths stay empty, and the rating database then lives in
    // memory.
    std::string db = kept ? e.settings().path() : "";
    // The token gets its own file beside the settings: a store at /save/a.db gives
    // /save/messaging.db.
    std::string token = kept ? (std::filesystem::path(db).parent_path() / "messaging.db").string() : "";
    addProvider<DesktopOpener, AddressOpener>(e, std::make_unique<DesktopOpener>(spawnOpener));
    addProvider<HouseAdverts, Advertising>(e, std::make_unique<HouseAdverts>(readAdvertConfig()));
    addProvider<LocalAnalytics, Analytics>(
        e, std::make_unique<LocalAnalytics>(readAnalyticsConfig(), db, token));
    // The rating table shares the settings' database file through a connection of its own.
    addProvider<RatingDialog, RatingService>(e, std::make_unique<RatingDialog>(readRatingConfig(), db));
}

} // namespace ly
