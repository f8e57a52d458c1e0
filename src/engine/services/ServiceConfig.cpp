#include "engine/services/ServiceConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneLoader.h"
#include "engine/services/DesktopOpener.h"
#include "platform/Analytics.h"
#include "platform/GameConfig.h"

namespace ly {

namespace {

using json = nlohmann::json;

enum class Kind { Text, WebAddress, OptionalWebAddress, Seconds, Count, Flag, Status };

struct Key {
    const char* file;
    const char* key;
    Kind kind;
};

// Every setting the service providers and the game's service behaviours read.
constexpr Key kKeys[] = {
    {"adverts", "bannerAdUnitId", Kind::Text},
    {"adverts", "interstitialAdUnitId", Kind::Text},
    {"adverts", "loadDelay", Kind::Seconds},
    {"adverts", "failLoads", Kind::Flag},
    {"analytics", "queueLimit", Kind::Count},
    {"analytics", "checkDelay", Kind::Seconds},
    {"analytics", "tokenDelay", Kind::Seconds},
    {"analytics", "dependencyStatus", Kind::Status},
    {"rating", "startsBeforePrompt", Kind::Count},
    {"rating", "startsAfterLater", Kind::Count},
    {"store", "storePage", Kind::WebAddress},
    {"store", "moreGames", Kind::OptionalWebAddress},
};

bool knownStatus(const std::string& s) {
    for (int i = 0; i <= int(DependencyStatus::UnavailableOther); ++i)
        if (s == dependencyStatusName(DependencyStatus(i))) return true;
    return false;
}

// Empty when the value fits its kind, else what was expected.
std::string mismatch(const json& v, Kind k) {
    switch (k) {
    case Kind::Text:
        return v.is_string() && !v.get<std::string>().empty() ? "" : "a non-empty text";
    case Kind::WebAddress:
        return v.is_string() && DesktopOpener::isWebAddress(v.get<std::string>())
                   ? "" : "an http(s) address";
    case Kind::OptionalWebAddress:
        return v.is_string() && (v.get<std::string>().empty() ||
                                 DesktopOpener::isWebAddress(v.get<std::string>()))
                   ? "" : "an http(s) address or \"\"";
    case Kind::Seconds:
        return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 60
                   ? "" : "seconds from 0 to 60";
    case Kind::Count:
        return v.is_number_integer() && v.get<long long>() >= 1 && v.get<long long>() <= 1000000
                   ? "" : "a whole number of at least 1";
    case Kind::Flag: return v.is_boolean() ? "" : "true or false";
    case Kind::Status:
        return v.is_string() && knownStatus(v.get<std::string>()) ? "" : "a dependency status name";
    }
    return "";
}

json readFile(std::string_view file) {
    json doc;
    std::string err;
    if (!SceneLoader::readJson("config/" + std::string(file) + ".json", doc, err) || !doc.is_object())
        return json::object();
    return doc;
}

const Key* keyOf(std::string_view file, std::string_view key) {
    for (auto& k : kKeys)
        if (file == k.file && key == k.key) return &k;
    return nullptr;
}

// A value of a service settings file, or `fallback` when it is missing or of the wrong kind.
template <class T> T value(const json& doc, const char* file, const char* key, T fallback) {
    auto it = doc.find(key);
    const Key* k = keyOf(file, key);
    if (it == doc.end() || !k || !mismatch(*it, k->kind).empty()) return fallback;
    return it->get<T>();
}

} // namespace

std::string GameConfig::text(std::string_view file, std::string_view key, std::string_view fallback) {
    json doc = readFile(file);
    auto it = doc.find(std::string(key));
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

AdvertConfig readAdvertConfig() {
    json d = readFile("adverts");
    AdvertConfig c;
    c.loadDelay = value(d, "adverts", "loadDelay", c.loadDelay);
    c.failLoads = value(d, "adverts", "failLoads", c.failLoads);
    return c;
}

AnalyticsConfig readAnalyticsConfig() {
    json d = readFile("analytics");
    AnalyticsConfig c;
    c.queueLimit = value(d, "analytics", "queueLimit", c.queueLimit);
    c.checkDelay = value(d, "analytics", "checkDelay", c.checkDelay);
    c.tokenDelay = value(d, "analytics", "tokenDelay", c.tokenDelay);
    c.dependencyStatus = value(d, "analytics", "dependencyStatus", c.dependencyStatus);
    return c;
}

RatingConfig readRatingConfig() {
    json d = readFile("rating");
    RatingConfig c;
    c.startsBeforePrompt = value(d, "rating", "startsBeforePrompt", c.startsBeforePrompt);
    c.startsAfterLater = value(d, "rating", "startsAfterLater", c.startsAfterLater);
    c.storePage = value(readFile("store"), "store", "storePage", c.storePage);
    return c;
}

void checkServiceConfig(std::vector<std::string>& problems) {
    std::vector<std::string> files;
    for (auto& k : kKeys)
        if (files.empty() || files.back() != k.file) files.push_back(k.file);
    for (auto& f : files) {
        std::string label = "data/config/" + f + ".json";
        json doc;
        std::string err;
        if (!SceneLoader::readJson("config/" + f + ".json", doc, err)) {
            problems.push_back(label + ": " + err);
            continue;
        }
        if (!doc.is_object()) {
            problems.push_back(label + ": expected an object of named settings");
            continue;
        }
        for (auto& [key, v] : doc.items())
            if (!keyOf(f, key)) problems.push_back(label + ": unknown setting \"" + key + "\"");
        for (auto& k : kKeys) {
            if (f != k.file) continue;
            auto it = doc.find(k.key);
            if (it == doc.end()) problems.push_back(label + ": " + k.key + ": missing");
            else if (auto want = mismatch(*it, k.kind); !want.empty())
                problems.push_back(label + ": " + k.key + ": expected " + want + ", got " + it->dump());
        }
    }
}

} // namespace ly
