// The local service providers' settings in data/config/ and their check for --lint.
//   data/config/adverts.json   { "bannerAdUnitId": "...", "interstitialAdUnitId": "...",
//                                "loadDelay": 1.5, "failLoads": false }
//   data/config/analytics.json { "queueLimit": 500, "checkDelay": 0.2, "tokenDelay": 0.5,
//                                "dependencyStatus": "Available" }
//   data/config/rating.json    { "startsBeforePrompt": 3, "startsAfterLater": 3 }
//   data/config/store.json     { "storePage": "https://...", "moreGames": "" }
#pragma once
#include <string>
#include <vector>

namespace ly {

struct AdvertConfig {
    float loadDelay = 1.5f; ///< seconds of real time from a load request to a loaded advert
    bool failLoads = false; ///< every load fails after the delay (to see the game without adverts)
};

struct AnalyticsConfig {
    int queueLimit = 500;        ///< events kept in the local queue; the oldest go first
    float checkDelay = 0.2f;     ///< seconds the dependency check takes on its own thread
    float tokenDelay = 0.5f;     ///< seconds from subscribing to the token's delivery
    std::string dependencyStatus = "Available"; ///< the outcome the check reports
};

struct RatingConfig {
    int startsBeforePrompt = 3; ///< the prompt first asks at this many application starts
    int startsAfterLater = 3;   ///< after "later" it asks again this many starts on
    std::string storePage;      ///< the address "rate" opens
};

/// Read from the current engine's data root; missing or wrong values keep their defaults.
AdvertConfig readAdvertConfig();
AnalyticsConfig readAnalyticsConfig();
RatingConfig readRatingConfig();

/// Every problem of the service settings files, as "data/config/FILE.json: ..." lines.
void checkServiceConfig(std::vector<std::string>& problems);

} // namespace ly
