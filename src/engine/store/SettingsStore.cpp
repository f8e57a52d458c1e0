#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <filesystem>

namespace ly {

namespace fs = std::filesystem;

namespace {
bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}
} // namespace

SettingsStore::SettingsStore(const std::string& dir, std::function<void(const std::string&)> log)
    : log_(std::move(log)) {
    if (dir.empty()) { // nowhere to keep them: never a file in whatever folder the game started in
        log_("Stored settings: no folder for them; settings are kept for this run only");
        return;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    path_ = (fs::path(dir) / "settings.db").string();
    if (!open(true)) {
        log_("Stored settings: cannot use " + path_ + "; settings are kept for this run only");
        values_.clear();
    }
}

SettingsStore::~SettingsStore() {
    flush();
    close();
}

void SettingsStore::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SettingsStore::open(bool retry) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    bool ok = exec(db_, "PRAGMA journal_mode=WAL;") && exec(db_, "PRAGMA synchronous=FULL;") &&
              exec(db_,
                   "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, "
                   "kind INTEGER NOT NULL, text TEXT, number INTEGER);") &&
              loadAll();
    if (ok) return true;
    close();
    if (!retry || !fs::exists(path_)) return false;
    setAside();
    return open(false);
}

bool SettingsStore::loadAll() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &st, nullptr) != SQLITE_OK) return false;
    bool healthy = sqlite3_step(st) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (!healthy) return false;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, text, number FROM settings ORDER BY key;", -1,
                           &st, nullptr) != SQLITE_OK)
        return false;
    values_.clear();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (sqlite3_column_int(st, 1) == 1) {
            values_[key] = int32_t(sqlite3_column_int(st, 3));
        } else {
            auto t = sqlite3_column_text(st, 2);
            values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

void SettingsStore::setAside() {
    std::string aside = path_ + ".damaged";
    for (int i = 1; fs::exists(aside); ++i) aside = path_ + ".damaged." + std::to_string(i);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    for (const char* ext : {"-wal", "-shm"}) fs::remove(path_ + ext, ec);
    log_("Stored settings: " + path_ + " was damaged; moved it to " + aside +
         " and started with defaults");
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

int32_t SettingsStore::getInt(const std::string& key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
    return fallback;
}

void SettingsStore::setString(const std::string& key, const std::string& v) {
    values_[key] = v;
    dirty_.insert(key);
}
void SettingsStore::setInt(const std::string& key, int32_t v) {
    values_[key] = v;
    dirty_.insert(key);
}
void SettingsStore::remove(const std::string& key) {
    values_.erase(key);
    dirty_.insert(key);
}
void SettingsStore::clear() {
    values_.clear();
    dirty_.clear();
    cleared_ = true;
}

bool SettingsStore::flush() {
    if (!db_) {
        dirty_.clear();
        cleared_ = false;
        return false;
    }
    if (dirty_.empty() && !cleared_) return true;
    bool ok = exec(db_, "BEGIN IMMEDIATE;");
    if (ok && cleared_) ok = exec(db_, "DELETE FROM settings;");
    sqlite3_stmt* up = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db_,
                            "INSERT INTO settings (key, kind, text, number) VALUES (?1, ?2, ?3, ?4) "
                            "ON CONFLICT(key) DO UPDATE SET kind=?2, text=?3, number=?4;",
                            -1, &up, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key=?1;", -1, &del, nullptr) ==
             SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        auto v = values_.find(*it);
        sqlite3_stmt* st = v == values_.end() ? del : up;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, it->c_str(), -1, SQLITE_TRANSIENT);
        if (v != values_.end()) {
            if (auto* s = std::get_if<std::string>(&v->second)) {
                sqlite3_bind_int(st, 2, 0);
                sqlite3_bind_text(st, 3, s->c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_null(st, 4);
            } else {
                sqlite3_bind_int(st, 2, 1);
                sqlite3_bind_null(st, 3);
                sqlite3_bind_int(st, 4, std::get<int32_t>(v->second));
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(up);
    sqlite3_finalize(del);
    ok = ok && exec(db_, "COMMIT;");
    if (!ok) {
        exec(db_, "ROLLBACK;");
        log_(std::string("Stored settings: writing failed: ") + sqlite3_errmsg(db_));
        return false;
    }
    dirty_.clear();
    cleared_ = false;
    return true;
}

} // namespace ly
