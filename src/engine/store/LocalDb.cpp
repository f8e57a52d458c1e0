/*
 * Wraps one SQLite connection so that a statement is prepared, bound, stepped and finalized within
 * a single call. run, rows and text all go through exec and differ in what they keep of the
 * result. When the file cannot be used, the constructor opens a database in memory instead, so
 * callers work the same way but their data ends with the object.
 */
#include "engine/store/LocalDb.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ly {

namespace {
bool bindAll(sqlite3_stmt* st, const std::vector<LocalDb::Value>& params) {
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite counts parameters from 1, so params[0] fills the first placeholder.
        int idx = int(i) + 1, rc;
        if (auto* s = std::get_if<std::string>(&params[i]))
            rc = sqlite3_bind_text(st, idx, s->c_str(), int(s->size()), SQLITE_TRANSIENT);
        else if (auto* n = std::get_if<int64_t>(&params[i])) rc = sqlite3_bind_int64(st, idx, *n);
        else rc = sqlite3_bind_double(st, idx, std::get<double>(params[i]));
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

// Integers and floats keep their type; anything else is read as text, with NULL turned into an
// empty string.
LocalDb::Value column(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return int64_t(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT: return sqlite3_column_double(st, c);
    default: {
        auto t = sqlite3_column_text(st, c);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    }
    }
}

// Creates the file with owner-only permissions, or narrows them; SQLite gives its journal and
// WAL files the database's own permissions.
bool restrictToOwner(const std::string& path) {
    // The mode applies only to a newly created file, so fchmod below narrows an existing one.
    // O_NOFOLLOW makes the open fail when the path's last part is a symbolic link.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    return ok;
}
} // namespace

LocalDb::LocalDb(const std::string& path, unsigned flags) : wanted_(!path.empty()) {
    // Permissions are narrowed before SQLite opens the file, and a failure there leads to the
    // in-memory database.
    if (!path.empty() && (!(flags & OwnerOnly) || restrictToOwner(path)) &&
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK) {
        sqlite3_busy_timeout(db_, 2000);
        persistent_ = run("PRAGMA journal_mode=WAL;") &&
                      run(flags & Durable ? "PRAGMA synchronous=FULL;" : "PRAGMA synchronous=NORMAL;");
    }
    if (!persistent_) {
        // A failed open can still leave a connection behind, which has to be closed before the
        // pointer is reused.
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        sqlite3_open(":memory:", &db_);
    }
}

LocalDb::~LocalDb() {
    if (db_) sqlite3_close(db_);
}

bool LocalDb::exec(const std::string& sql, const std::vector<Value>& params, std::vector<Row>* out) {
    sqlite3_stmt* st = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
    // If binding fails the loop is skipped and this value makes the result false.
    int rc = SQLITE_ERROR;
    if (bindAll(st, params))
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (out) {
                Row r;
                for (int c = 0; c < sqlite3_column_count(st); ++c) r.push_back(column(st, c));
                out->push_back(std::move(r));
            }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

bool LocalDb::run(const std::string& sql, const std::vector<Value>& params) {
    return exec(sql, params, nullptr);
}

std::vector<LocalDb::Row> LocalDb::rows(const std::string& sql, const std::vector<Value>& params) {
    std::vector<Row> out;
    // The result is not checked, so a failed query gives the rows read before the error, possibly
    // none.
    exec(sql, params, &out);
    return out;
}

std::optional<std::string> LocalDb::text(const std::string& sql, const std::vector<Value>& params) {
    auto r = rows(sql, params);
    if (r.empty() || r[0].empty()) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&r[0][0])) return *s;
    if (auto* n = std::get_if<int64_t>(&r[0][0])) return std::to_string(*n);
    // Floats come out with six decimals: 0.5 gives "0.500000".
    return std::to_string(std::get<double>(r[0][0]));
}

} // namespace ly
