#pragma once
/// The stored settings on SQLite: values are kept in memory and written in one transaction
/// per flush. The database runs in WAL mode with full sync, so a flush is durable at once.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace ly {

class SettingsStore {
public:
    using Value = std::variant<std::string, int32_t>;
    /// dir: folder of settings.db (created when missing). A damaged database is moved aside
    /// and replaced; one that can be read but not written is read, and changes live for this
    /// run; an unusable folder leaves the store in memory. Each is logged once, with the reason.
    SettingsStore(const std::string& dir, std::function<void(const std::string&)> log);
    ~SettingsStore(); ///< commits what was written

    std::string getString(const std::string& key, const std::string& fallback) const;
    int32_t getInt(const std::string& key, int32_t fallback) const;
    void setString(const std::string& key, const std::string& v);
    void setInt(const std::string& key, int32_t v);
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    void remove(const std::string& key);
    void clear();
    /// Writes everything changed since the last flush; false (and a log line) on failure.
    bool flush();
    const std::map<std::string, Value>& values() const { return values_; }
    const std::string& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }
    /// The file could be read but not written: changes live for this run only.
    bool readOnly() const { return readOnly_; }
    /// Something was written since the last flush.
    bool dirty() const { return !dirty_.empty() || cleared_; }

private:
    bool open(bool retry);
    bool openReadOnly();
    bool loadAll();
    bool readRow(sqlite3_stmt* st);
    void close();
    bool setAside(const std::string& why);

    std::string path_;
    std::function<void(const std::string&)> log_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    bool cleared_ = false;
    bool readOnly_ = false;
    std::string failure_; ///< why the file could not be used, for the log
    bool damaged_ = false; ///< the last load found the file itself broken
};

} // namespace ly
