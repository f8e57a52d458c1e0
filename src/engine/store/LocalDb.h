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
    enum Flags : unsigned {
        Durable = 1,   ///< every commit reaches the disk at once; without it a power cut may
                       ///< lose the last commits (never a crash of the game), for cheap writes
        OwnerOnly = 2, ///< the file and its journal are readable by this user alone (secrets)
    };
    /// path: a database file; empty or unusable: a private in-memory database.
    explicit LocalDb(const std::string& path, unsigned flags = Durable);
    ~LocalDb();
    LocalDb(const LocalDb&) = delete;
    LocalDb& operator=(const LocalDb&) = delete;

    bool persistent() const { return persistent_; }
    /// A file was asked for but could not be used: this run keeps its data in memory only.
    bool inMemoryOnly() const { return wanted_ && !persistent_; }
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
    bool wanted_ = false;
};

} // namespace ly
