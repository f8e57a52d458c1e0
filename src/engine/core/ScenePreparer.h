#pragma once
/// Reads and parses a requested scene's file, and the prefab files it names, on a worker thread
/// while the rest of the frame runs; the scene change itself still takes effect at its fixed
/// point of the frame, which waits for the work if it is not done yet (so runs stay the same).
#include <nlohmann/json.hpp>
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

    /// Starts on "scenes/NAME.json" under the data root (work on an earlier name is dropped).
    void start(const std::string& name, const std::string& dataRoot);
    /// The work on name, waited for; false when none was started for that name.
    bool take(const std::string& name, Prepared& out);

private:
    static void prepare(const std::string& root, const std::string& name, Prepared& out);
    void finish();

    std::thread worker_;
    std::string name_;
    Prepared result_;
};

} // namespace ly
