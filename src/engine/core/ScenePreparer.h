#pragma once
/// Reads and parses a requested scene's file and the prefab files it names on a worker thread
/// while frames go on, and runs the modules' preps on them; the scene change itself takes
/// effect at its fixed point of a frame, once the work is done.
#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/ScenePrep.h"

namespace ly {

class ScenePreparer {
public:
    struct Prepared {
        bool read = false;   ///< false: the file could not be read or parsed (see error)
        std::string error;
        nlohmann::json doc;
        ScenePrep::Prefabs prefabs; ///< parsed, by path: those the loader had not read
        std::vector<std::unique_ptr<ScenePrep>> preps; ///< the modules' work, done when read
    };

    ScenePreparer() = default;
    ScenePreparer(const ScenePreparer&) = delete;
    ScenePreparer& operator=(const ScenePreparer&) = delete;
    ~ScenePreparer(); ///< waits for work under way

    /// Starts on "scenes/NAME.json" under the data root (work on an earlier name is dropped),
    /// then runs the modules' preps on what it read; of the prefabs, those known already are
    /// read for the preps only.
    void start(const std::string& name, const std::string& dataRoot, std::set<std::string> known,
               std::vector<std::unique_ptr<ScenePrep>> preps = {});
    /// Is the work on name done (or none under way for it)?
    bool ready(const std::string& name) const { return name_ != name || done_; }
    /// Once the work on name is ready: hands one piece of the modules' work over; false when
    /// none was left (or no work is under way for name).
    bool handOverOne(const std::string& name);
    /// The work on name, waited for, its prefab files handed to the loader; false when none
    /// was started for that name.
    bool take(const std::string& name, Prepared& out);

private:
    static void prepare(const std::string& root, const std::string& name, Prepared& out);
    void finish();

    std::thread worker_;
    std::string name_;
    Prepared result_;
    std::atomic<bool> done_{false};
};

} // namespace ly
