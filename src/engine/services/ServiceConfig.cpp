/*
 * A single table of known settings, each with a kind, drives both the reading of the service
 * settings and their check. The read functions start from a struct's defaults and replace a field
 * only when its value passes mismatch; checkServiceConfig applies the same test but reports what
 * fails. A value the check complains about is therefore one the game ignores. GameConfig::text
 * stands apart and looks up a string without consulting the table.
 */
#include "engine/services/ServiceConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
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

// Walks the enum by number, so its values must run from 0 without gaps and UnavailableOther must
// stay the last one.
bool knownStatus(const std::string& s) {
    for (int i = 0; i <= int(DependencyStatus::UnavailableOther); ++i)
        if (s == dependencyStatusName(DependencyStatus(i))) return true;
    return false;
}

// Empty when the value fits its kind, else what was expected.
std::string mismatch(const json& v, Kind k) {
    // Each case tests the JSON type before calling get, because get throws on a value of another
    // type.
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
        // Whole numbers pass too, and both ends are allowed: 0 and 60 fit, 60.5 does not.
        return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 60
                   ? "" : "seconds from 0 to 60";
    case Kind::Count:
        // A value written as 3.0 is refused, since JSON parsing makes it a floating-point number.
        // The upper limit keeps the value within an int.
        return v.is_number_integer() && v.get<long long>() >= 1 && v.get<long long>() <= 1000000
                   ? "" : "a whole number of at least 1";
    case Kind::Flag: return v.is_boolean() ? "" : "true or false";
    case Kind::Status:
        return v.is_string() && knownStatus(v.get<std::string>()) ? "" : "a dependency status name";
    }
    return "";
}

// A file that cannot be read and one that holds no object both become an empty object, so lookups
// just find nothing. The error text is dropped here; checkServiceConfig reads the files itself to
// report it.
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

// Reads the values of one settings file into a config struct; a missing value, or one of the
// wrong kind, keeps the struct's default.
template <class C> class Reader {
public:
    Reader(C& c, const char* file) : c_(c), file_(file), doc_(readFile(file)) {}
    // The field's type comes from the member pointer. A key without a row in kKeys is skipped and
    // keeps its default, so a new setting needs a row there as well.
    template <class T> Reader& get(const char* key, T C::*member) {
        auto it = doc_.find(key);
        const Key* k = keyOf(file_, key);
        // With loadDelay set to 75 the kind's limit of 60 fails, and the field stays at 1.5.
        if (it != doc_.end() && k && mismatch(*it, k->kind).empty()) c_.*member = it->get<T>();
        return *this;
    }

private:
    C& c_;
    const char* file_;
    json doc_;
};

} // namespace

// Only the type is checked, so an empty string in the file is returned as it is and does not bring
// in the fallback.
std::string GameConfig::text(std::string_view file, std::string_view key, std::string_view fallback) {
    json doc = readFile(file);
    auto it = doc.find(std::string(key));
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

AdvertConfig readAdvertConfig() {
    AdvertConfig c;
    Reader(c, "adverts").get("loadDelay", &AdvertConfig::loadDelay).get("failLoads", &AdvertConfig::failLoads);
    return c;
}

AnalyticsConfig readAnalyticsConfig() {
    using A = AnalyticsConfig;
    A c;
    Reader(c, "analytics")
        .get("queueLimit", &A::queueLimit)
        .get("checkDelay", &A::checkDelay)
        .get("tokenDelay", &A::tokenDelay)
        .get("dependencyStatus", &A::dependencyStatus);
    return c;
}

RatingConfig readRatingConfig() {
    using R = RatingConfig;
    R c;
    Reader(c, "rating").get("startsBeforePrompt", &R::startsBeforePrompt).get("startsAfterLater", &R::startsAfterLater);
    // The store address lives in another file, so a second Reader fills the same struct.
    Reader(c, "store").get("storePage", &R::storePage);
    return c;
}

void checkServiceConfig(std::vector<std::string>& problems) {
    std::vector<std::string> files;
    // Comparing with the last name alone is enough because rows of one file stand together in
    // kKeys: 12 rows give 4 files. A row placed away from its group would get its file checked
    // twice.
    for (auto& k : kKeys)
        if (files.empty() || files.back() != k.file) files.push_back(k.file);
    for (auto& f : files) {
        std::string label = "data/config/" + f + ".json";
        json doc;
        std::string err;
        if (!SceneLoader::readJson("config/" + f + ".json", doc, err)) {
            // One line covers an unreadable file, and the remaining files are still checked.
            problems.push_back(label + ": " + err);
            continue;
        }
        if (!doc.is_object()) {
            problems.push_back(label + ": expected an object of named settings");
            continue;
        }
        // This pass finds names the table lacks, the next one finds table rows the file lacks. A
        // misspelt key therefore gives two lines, one "unknown setting" and one "missing".
        for (auto& [key, v] : doc.items())
            if (!keyOf(f, key)) problems.push_back(label + ": unknown setting \"" + key + "\"");
        for (auto& k : kKeys) {
            if (f != k.file) continue;
            auto it = doc.find(k.key);
            if (it == doc.end()) problems.push_back(label + ": " + k.key + ": missing");
            else if (auto want = mismatch(*it, k.kind); !want.empty())
                problems.push_back(label + ": " + k.key + ": expected " + want + ", got " + describeJson(*it));
        }
    }
}

} // namespace ly
