#pragma once
/// The level profile on SQLite (levels.db beside the stored settings): per level, whether it is
/// completed and its named boolean properties ("star_1", ...). Every change is its own
/// transaction, committed before the call returns, so a killed game keeps everything it was
/// told is saved. A file that cannot be read as a profile is moved aside (never written over)
/// and the game goes on with an empty profile; a file or folder that cannot be written is read
/// and left as it is, and progress is kept for the run.
#include <functional>
#include <map>
#include <set>
#include <string>

struct sqlite3;

namespace ly {

class LevelProfileStore {
public:
    /// dir: the store folder; empty: a profile kept for this run only.
    LevelProfileStore(const std::string& dir, std::function<void(const std::string&)> log);
    ~LevelProfileStore();
    LevelProfileStore(const LevelProfileStore&) = delete;
    LevelProfileStore& operator=(const LevelProfileStore&) = delete;

    bool property(const std::string& level, const std::string& name) const;
    /// false (and a log line) when the change could not be saved; it still holds for this run.
    bool setProperty(const std::string& level, const std::string& name, bool value);
    bool completed(const std::string& level) const { return completed_.count(level) > 0; }
    bool setCompleted(const std::string& level, bool done);

    /// level → property → value, completed levels: for the run's dump.
    const std::map<std::string, std::map<std::string, bool>>& properties() const { return props_; }
    const std::set<std::string>& completedLevels() const { return completed_; }
    const std::string& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }

private:
    bool open();
    bool readAll();
    bool writable(const std::string& dir) const;
    void readOnly();
    bool setAside(const std::string& why); ///< false (the file untouched) when it cannot be moved
    bool write(const char* sql, const std::string& level, const std::string* name, int value);

    std::string path_;
    std::function<void(const std::string&)> log_;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::map<std::string, bool>> props_;
    std::set<std::string> completed_;
};

} // namespace ly
