// The platform's language calls: the stored choice or the locale, and the tables under data/strings.
#include <cstdlib>
#include <map>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/StringTable.h"
#include "platform/Asset.h"
#include "platform/Language.h"

namespace ly {

namespace {
constexpr const char* kLanguageKey = "language";

// Tables by file, read once; a table that cannot be read is logged once and stays empty.
const StringTable& tableFor(const std::string& code) {
    static std::map<std::string, StringTable> tables;
    std::string file = dataPath("strings/" + code + ".json");
    auto it = tables.find(file);
    if (it != tables.end()) return it->second;
    StringTable& t = tables[file];
    std::string error;
    if (!t.load(file, error) && Engine::current()) Engine::current()->log("Language: " + error);
    return t;
}

bool known(std::string_view code) {
    for (auto& c : Language::codes())
        if (c == code) return true;
    return false;
}
} // namespace

const std::vector<std::string>& Language::codes() {
    static const std::vector<std::string> list{"tr", "en"};
    return list;
}

std::string Language::fromLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return (v[0] == 't' && v[1] == 'r') ? "tr" : "en";
    }
    return "en";
}

std::string Language::current() {
    Engine* e = Engine::current();
    if (e) {
        std::string stored = e->settings().getString(kLanguageKey, "");
        if (known(stored)) return stored;
    }
    return fromLocale();
}

namespace {
// Every text on the canvas comes through translate() every frame: the language is looked up
// (stored choice, then the locale) once a frame, and the table stays picked while the data
// folder and the language stay the same.
struct Picked {
    const Engine* engine = nullptr;
    long frame = -1;
    std::string dataDir, code;
    const StringTable* table = nullptr;
};
Picked picked;
} // namespace

void Language::set(std::string_view code) {
    if (!known(code) || !Engine::current()) return;
    Engine::current()->settings().setString(kLanguageKey, std::string(code));
    picked.frame = -1; // shown from the next text on
}

std::string Language::translate(std::string_view source) {
    if (!StringTable::hasLetters(source)) return std::string(source);
    static const std::string none;
    Engine* e = Engine::current();
    long frame = e ? e->time().frameCount : -1;
    if (!picked.table || picked.engine != e || picked.frame != frame || frame < 0) {
        std::string code = current();
        const std::string& dir = e ? e->options().dataDir : none;
        if (!picked.table || picked.code != code || picked.dataDir != dir)
            picked = {e, frame, dir, code, &tableFor(code)};
        picked.engine = e;
        picked.frame = frame;
    }
    const std::string* shown = picked.table->find(source);
    return shown ? *shown : std::string(source);
}

} // namespace ly
