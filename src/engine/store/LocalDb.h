#pragma once
/// A second connection to the game's SQLite store for the local service providers' own tables
/// (the analytics queue, the messaging token, the rating prompt's answers). The stored settings
/// keep their own connection; WAL mode lets both work on the one file. Statements take their
/// values as bound parameters only.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace ly {

class LocalDb {
public:
    using Value = std::variant<std::string, int64_t, double>;
    using Row = std::vector<Value>;
    /// path: a database file; empty or unusable: a private in-memory database. ownerOnly: the
    /// file (and so its journal) is readable and writable by this user alone, for secrets.
    explicit LocalDb(const std::string& path, bool ownerOnly = false);
    ~LocalDb();
    LocalDb(const LocalDb&) = delete;
    LocalDb& operator=(const LocalDb&) = delete;

    bool persistent() const { return persistent_; }
    /// Runs one statement; false when it failed.
    bool run(const std::string& sql, const std::vector<Value>& params = {});
    /// Every row of a query, each column as text, integer or real (NULL reads as "").
    std::vector<Row> rows(const std::string& sql, const std::vector<Value>& params = {});
    /// The first column of the first row as text, if there is a row.
    std::optional<std::string> text(const std::string& sql, const std::vector<Value>& params = {});

private:
    bool exec(const std::string& sql, const std::vector<Value>& params, std::vector<Row>* out);
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

} // namespace ly
