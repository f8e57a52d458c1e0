/*
 * Holds the level profile in two in-memory containers that answer the queries, and writes each
 * change through to SQLite. The constructor fills the containers from the file; a damaged file is
 * moved aside and a fresh one opened in its place. After construction a null db_ means that
 * nothing is saved, and write then returns false. The setters change memory before they write, so
 * a failed save still counts for the current run.
 */
#include "engine/store/LevelProfileStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>

namespace ly {

namespace fs = std::filesystem;

namespace {
// Runs at each open, hence IF NOT EXISTS. The key over level and name is what the ON CONFLICT
// clause in setProperty relies on.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS level_property (level TEXT NOT NULL, name TEXT NOT NULL, "
    "value INTEGER NOT NULL, PRIMARY KEY (level, name));"
    "CREATE TABLE IF NOT EXISTS level_completed (level TEXT PRIMARY KEY);";

// A NULL column becomes an empty string, because a std::string must not be built from a null
// pointer.
std::string text(sqlite3_stmt* st, int col) {
    auto t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}
} // namespace

LevelProfileStore::LevelProfileStore(const std::string& dir,
                                     std::function<void(const std::string&)> log)
    : log_(std::move(log)) {
    if (dir.empty()) return;
    std::error_code ec;
    // An error is not looked at here: if the folder is still absent, the writable test below
    // fails.
    fs::create_directories(dir, ec);
    path_ = (fs::path(dir) / "levels.db").string();
    if (!writable(dir)) { // read what there is, change nothing on disk
        if (fs::exists(path_)) readOnly();
        log_("Level profile: " + path_ + " cannot be written; progress is kept for this run only");
        return;
    }
    if (open()) return;
    // The error text is copied into setAside's argument before that function closes the connection
    // it comes from. Once the old file is renamed, the second open creates a new one under the
    // free name.
    if (fs::exists(path_) && setAside(db_ ? sqlite3_errmsg(db_) : "it cannot be opened") && open())
        return;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    log_("Level profile: cannot use " + path_ + "; progress is kept for this run only");
}

LevelProfileStore::~LevelProfileStore() {
    if (db_) sqlite3_close(db_);
}

bool LevelProfileStore::open() {
    // Closing first lets the constructor call this again after a failed attempt.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    // SQLite usually hands out a connection even when opening fails, so it is kept for its error
    // message and closed later.
    db_ = db;
    if (ok) {
        // Waits up to 2000 ms for another connection's lock instead of failing at once.
        sqlite3_busy_timeout(db_, 2000);
        // WAL with normal sync: a commit survives the process being killed at any moment, and
        // writing it costs no disk flush on the frame.
        ok = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                          nullptr, nullptr) == SQLITE_OK &&
             sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK && readAll();
    }
    if (ok) return true;
    // readAll may have stored some rows before it failed, and a partly read profile must not
    // remain.
    props_.clear();
    completed_.clear();
    return false; // db_ stays open until setAside so its error can be reported
}

bool LevelProfileStore::readAll() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &st, nullptr) != SQLITE_OK) return false;
    // quick_check answers with the single row "ok" for a sound file and with descriptions of the
    // damage otherwise.
    bool healthy = sqlite3_step(st) == SQLITE_ROW && text(st, 0) == "ok";
    sqlite3_finalize(st);
    if (!healthy) return false;
    // Starting from an error makes a failed prepare, such as one for a missing table, count as a
    // failed read.
    int rc = SQLITE_ERROR;
    if (sqlite3_prepare_v2(db_, "SELECT level, name, value FROM level_property;", -1, &st,
                           nullptr) == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            props_[text(st, 0)][text(st, 1)] = sqlite3_column_int(st, 2) != 0;
        sqlite3_finalize(st);
    }
    // The loop also ends on errors, so only SQLITE_DONE proves that the last row was reached.
    if (rc != SQLITE_DONE) return false;
    rc = SQLITE_ERROR;
    if (sqlite3_prepare_v2(db_, "SELECT level FROM level_completed;", -1, &st, nullptr) ==
        SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) completed_.insert(text(st, 0));
        sqlite3_finalize(st);
    }
    return rc == SQLITE_DONE;
}

bool LevelProfileStore::writable(const std::string& dir) const {
    // A file that does not exist yet passes. The folder must be writable as well, since WAL mode
    // puts files beside the database and setAside renames within it.
    bool fileOk = !fs::exists(path_) || ::access(path_.c_str(), W_OK) == 0;
    return fileOk && ::access(dir.c_str(), W_OK) == 0;
}

void LevelProfileStore::readOnly() {
    // Immutable: no lock or shared-memory file is made beside it, which a read-only folder forbids.
    sqlite3* db = nullptr;
    std::string uri = "file:";
    for (char c : path_) { // a '?', '#' or '%' in the path would end or escape the file name
        // For example, /a#1/levels.db becomes file:/a%231/levels.db?immutable=1.
        if (c == '?') uri += "%3f";
        else if (c == '#') uri += "%23";
        else if (c == '%') uri += "%25";
        else uri += c;
    }
    uri += "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        db_ = db;
        // The schema is not created here, so a file without the two tables leaves the profile
        // empty.
        if (!readAll()) {
            props_.clear();
            completed_.clear();
        }
    } else if (db) {
        sqlite3_close(db);
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr; // nothing is written back
}

bool LevelProfileStore::setAside(const std::string& why) {
    // The connection must be closed before the rename, or SQLite would still hold the file under
    // its old name.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    std::string aside = path_ + ".damaged";
    // Finds the first free name, .damaged, then .damaged.1, .damaged.2, so earlier copies are
    // kept.
    for (int i = 1; fs::exists(aside); ++i) aside = path_ + ".damaged." + std::to_string(i);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) { // left where it is, untouched
        log_("Level profile: " + path_ + " could not be read (" + why + ") nor moved aside (" +
             ec.message() + ")");
        return false;
    }
    // These files belong to the old database: the WAL may hold commits missing from the main file,
    // and must not be left beside the new one.
    for (const char* ext : {"-wal", "-shm"}) {
        if (fs::exists(path_ + ext)) fs::rename(path_ + ext, aside + ext, ec);
    }
    log_("Level profile: " + path_ + " could not be read (" + why + "); kept it as " + aside +
         " and started with an empty profile");
    return true;
}

bool LevelProfileStore::write(const char* sql, const std::string& level, const std::string* name,
                              int value) {
    if (!db_) return false;
    sqlite3_stmt* st = nullptr;
    // Takes the write lock at the start, so a conflict with another writer shows before anything
    // is changed.
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(st, 1, level.c_str(), -1, SQLITE_TRANSIENT);
        // A null name marks a statement on the level alone, which has only the first parameter.
        if (name) {
            sqlite3_bind_text(st, 2, name->c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 3, value);
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // The message is read before the rollback, because the next call on the connection
        // replaces it.
        log_(std::string("Level profile: saving failed: ") + sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    return ok;
}

bool LevelProfileStore::property(const std::string& level, const std::string& name) const {
    // Unknown levels and names read as false, and find adds no entry for them.
    auto l = props_.find(level);
    if (l == props_.end()) return false;
    auto p = l->second.find(name);
    return p != l->second.end() && p->second;
}

bool LevelProfileStore::setProperty(const std::string& level, const std::string& name, bool v) {
    props_[level][name] = v;
    return write("INSERT INTO level_property (level, name, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT(level, name) DO UPDATE SET value=?3;",
                 level, &name, v ? 1 : 0);
}

bool LevelProfileStore::setCompleted(const std::string& level, bool done) {
    if (done) completed_.insert(level);
    else completed_.erase(level);
    // Both statements can be repeated: completing a level twice or clearing one that is not stored
    // still succeeds.
    return write(done ? "INSERT OR IGNORE INTO level_completed (level) VALUES (?1);"
                      : "DELETE FROM level_completed WHERE level=?1;",
                 level, nullptr, 0);
}

} // namespace ly
