/*
 * Loads a SQLite table of settings into a map at construction, answers reads from that map and
 * writes changes back in one transaction per flush. Opening falls from read-write to read-only to
 * memory alone, and a file found damaged is renamed so that a new one can take its place. Setters
 * touch only the map and a set of changed keys; flush compares the two to tell an upsert from a
 * delete. A null db_ means there is no file behind the map.
 */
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
    // The error is not checked here: if the folder could not be made, opening the database in it
    // fails and reports the reason.
    std::error_code ec;
    fs::create_directories(dir, ec);
    path_ = (fs::path(dir) / "settings.db").string();
    if (!open(true)) {
        log_("Stored settings: " + failure_ + "; settings are kept for this run only");
        // A load that broke off midway may have left some rows in the map; a memory-only run
        // starts empty instead.
        values_.clear();
    }
}

SettingsStore::~SettingsStore() {
    // The flush needs the open connection, so it comes before close.
    flush();
    close();
}

void SettingsStore::close() {
    if (db_) sqlite3_close(db_);
    // Null is what persistent() and flush() test for, and it makes a second close harmless.
    db_ = nullptr;
}

bool SettingsStore::open(bool retry) {
    // Reset here as well as in loadAll, because an attempt that fails before loadAll would
    // otherwise keep the verdict of the previous one.
    damaged_ = false;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string why;
    if (rc != SQLITE_OK) {
        // SQLite normally hands back a handle even when opening fails, and it carries the fuller
        // message. Without one, only the code can be put into words.
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    } else if (sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite can open a write-protected file read-only without reporting an error. Setting the
        // code by hand sends this case down the read-only path below.
        rc = SQLITE_READONLY;
        why = "the file is read-only";
    } else {
        // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(db_, 2000);
        if (exec(db_, "PRAGMA journal_mode=WAL;") && exec(db_, "PRAGMA synchronous=FULL;") &&
            exec(db_,
                 "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, "
                 "kind INTEGER NOT NULL, text TEXT, number INTEGER);") &&
            loadAll())
            return true;
        // Code and message belong to the connection, so both are taken before close() destroys it.
        rc = sqlite3_errcode(db_);
        why = sqlite3_errmsg(db_);
    }
    close();
    // Both sources are needed: quick_check reports faults as result rows, which leaves no error
    // code, while a failing statement may leave only the code.
    bool damaged = damaged_ || rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
    // A file the game may read but not write still holds the player's settings.
    bool unwritable = rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM;
    if (!damaged && unwritable && fs::exists(path_)) {
        if (openReadOnly()) return true;
        // openReadOnly ran loadAll again, so its finding replaces the earlier one.
        damaged = damaged_;
    }
    // Only a file that is really damaged is moved aside; a busy or unreadable one is left alone.
    if (!damaged || !retry || !fs::exists(path_)) {
        failure_ = "cannot use " + path_ + ": " + why;
        return false;
    }
    // Passing false limits this to one replacement: if the new file fails too, open gives up
    // instead of moving files aside forever.
    return setAside(why) && open(false);
}

bool SettingsStore::openReadOnly() {
    std::string uri = "file:";
    // In a URI these three characters have a meaning of their own, so a folder named "a#b" must be
    // written "a%23b" or the path would end at the "#".
    for (char c : path_) uri += c == '%' ? "%25" : c == '?' ? "%3f" : c == '#' ? "%23" : std::string(1, c);
    // Plainly read-only first (it still sees a write-ahead log left by a killed run); where not
    // even the lock file can be made, as immutable: nothing else can write it either.
    bool ok = false;
    for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
        ok = sqlite3_open_v2((uri + mode).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                 SQLITE_OK &&
             loadAll();
        if (ok) break;
        // Frees the handle of the failed attempt before the next mode overwrites db_.
        close();
    }
    if (!ok) return false;
    // From here flush() refuses to write, although db_ is set and persistent() is true.
    readOnly_ = true;
    log_("Stored settings: " + path_ +
         " can be read but not written; changes are kept for this run only");
    return true;
}

bool SettingsStore::loadAll() {
    sqlite3_stmt* st = nullptr;
    damaged_ = false;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &st, nullptr) != SQLITE_OK) {
        damaged_ = sqlite3_errcode(db_) == SQLITE_CORRUPT || sqlite3_errcode(db_) == SQLITE_NOTADB;
        return false;
    }
    int step = sqlite3_step(st);
    auto verdict = step == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    // The text belongs to the statement, so it is compared before the finalize below. A sound file
    // yields a single row, "ok".
    bool healthy = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
    // The check ran and found faults, or could not read the file as a database at all.
    damaged_ = (step == SQLITE_ROW && !healthy) || step == SQLITE_CORRUPT || step == SQLITE_NOTADB;
    sqlite3_finalize(st);
    if (!healthy) return false;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, text, number FROM settings ORDER BY key;", -1,
                           &st, nullptr) != SQLITE_OK)
        return false;
    // Rows from an earlier attempt must not mix with this one.
    values_.clear();
    int rc, skipped = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // A skipped row stays in the file, since flush writes changed keys only; setting its key
        // or clearing the store replaces it.
        if (!readRow(st)) ++skipped;
    }
    sqlite3_finalize(st);
    // The loop also ends on an error, so anything but SQLITE_DONE means the map is incomplete and
    // the load fails.
    if (rc != SQLITE_DONE) damaged_ = rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
    if (skipped)
        log_("Stored settings: skipped " + std::to_string(skipped) + " malformed row(s) in " + path_);
    return rc == SQLITE_DONE;
}

// Kind 1 keeps its value in the number column and kind 0 in the text column, matching what flush
// binds. SQLite does not enforce column types, so each is checked before use.
bool SettingsStore::readRow(sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_type(st, 1) != SQLITE_INTEGER)
        return false;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    size_t(sqlite3_column_bytes(st, 0)));
    int64_t kind = sqlite3_column_int64(st, 1);
    if (kind == 1) {
        if (sqlite3_column_type(st, 3) != SQLITE_INTEGER) return false;
        int64_t n = sqlite3_column_int64(st, 3);
        // SQLite integers have 64 bits: 2147483648 would change its value in the cast, so the row
        // is rejected.
        if (n < INT32_MIN || n > INT32_MAX) return false;
        values_[key] = int32_t(n);
        return true;
    }
    if (kind != 0) return false;
    int type = sqlite3_column_type(st, 2);
    if (type != SQLITE_TEXT && type != SQLITE_NULL) return false;
    auto t = sqlite3_column_text(st, 2);
    // The byte count, not a terminator, sets the length, so text with embedded zero bytes comes
    // back whole. NULL becomes an empty string.
    values_[key] = t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st, 2)))
                     : std::string();
    return true;
}

// Needs the connection closed, which open() has done. The first free name is taken, so earlier
// copies survive: ".damaged", then ".damaged.1", ".damaged.2".
bool SettingsStore::setAside(const std::string& why) {
    std::string aside = path_ + ".damaged";
    for (int i = 1; fs::exists(aside); ++i) aside = path_ + ".damaged." + std::to_string(i);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        failure_ = path_ + " is damaged (" + why + ") and cannot be moved aside (" + ec.message() + ")";
        return false;
    }
    // These side files belong to the database just moved; left behind, they could be taken for the
    // new one's log.
    for (const char* ext : {"-wal", "-shm"}) fs::remove(path_ + ext, ec);
    log_("Stored settings: " + path_ + " was damaged; moved it to " + aside +
         " and started with defaults (" + why + ")");
    return true;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A key stored as the other type counts as absent, so the caller gets the fallback and no
    // conversion.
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
    // A changed key with no value in the map is how flush recognises a deletion.
    dirty_.insert(key);
}
void SettingsStore::clear() {
    values_.clear();
    // The pending changes are covered by the full delete. Keys set after this call enter the set
    // again and are written after that delete.
    dirty_.clear();
    cleared_ = true;
}

bool SettingsStore::flush() {
    if (readOnly_) return false; // kept in memory; the player was told when the store opened
    if (!db_) {
        // With no database to write to, the changes are dropped from the list, though the values
        // stay readable in the map.
        dirty_.clear();
        cleared_ = false;
        return false;
    }
    if (dirty_.empty() && !cleared_) return true;
    // Takes the write lock at the start, so a competing writer shows up here and not halfway
    // through the changes.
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
        // A statement that has been stepped must be reset before it accepts new bindings.
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, it->data(), int(it->size()), SQLITE_TRANSIENT);
        if (v != values_.end()) {
            if (auto* s = std::get_if<std::string>(&v->second)) {
                sqlite3_bind_int(st, 2, 0);
                sqlite3_bind_text(st, 3, s->data(), int(s->size()), SQLITE_TRANSIENT); // every byte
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
        // The reason first: a rollback would overwrite it ("cannot rollback").
        int rc = sqlite3_errcode(db_);
        std::string why = sqlite3_errmsg(db_);
        // Autocommit is off only inside a transaction; if BEGIN failed or SQLite already rolled
        // back, there is nothing to undo.
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK;");
        log_("Stored settings: writing failed: " + why +
             (rc == SQLITE_BUSY ? " (another program holds the settings; will try again)" : ""));
        // The changed keys and the cleared flag are kept, so the next flush tries the same work
        // again.
        return false;
    }
    dirty_.clear();
    cleared_ = false;
    return true;
}

} // namespace ly
