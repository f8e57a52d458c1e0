#pragma once
/// Reads and parses a requested scene's file, and the prefab files it names that the loader has
/// not read yet, on a worker thread while frames go on; the scene change itself takes effect at
/// its fixed point of a frame, once the work is done.
#include <atomic>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ly {

class ScenePreparer {
public:
    struct Prepared {
        bool read = false;   ///< false: the file could not be read or parsed (see error)
        std::string error;
        nlohmann::json doc;
        std::vector<std::pair<std::string, nlohmann::json>> prefabs; ///< parsed, by path
    };

    ScenePreparer() = default;
    ScenePreparer(const ScenePreparer&) = delete;
    ScenePreparer& operator=(const ScenePreparer&) = delete;
    ~ScenePreparer(); ///< waits for work under way

    /// Starts on "scenes/NAME.json" under the data root, skipping the prefabs already known
    /// (work on an earlier name is dropped).
    void start(const std::string& name, const std::string& dataRoot, std::set<std::string> known);
    /// Is the work on name done (or none under way for it)?
    bool ready(const std::string& name) const { return name_ != name || done_; }
    /// The work on name, waited for; false when none was started for that name.
    bool take(const std::string& name, Prepared& out);

private:
    static void prepare(const std::string& root, const std::string& name,
                        const std::set<std::string>& known, Prepared& out);
    void finish();

    std::thread worker_;
    std::string name_;
    Prepared result_;
    std::atomic<bool> done_{false};
};

} // namespace ly
