#pragma once
/// Work a module does aside for a coming scene while frames go on: made on the main thread when
/// the scene is asked for, run on the loading worker once the scene's files are parsed, then
/// handed over on the main thread a piece a frame while the current scene still plays, so the
/// new scene's first frame finds it all done and pays for none of it.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace ly {

class ScenePrep {
public:
    using Prefabs = std::vector<std::pair<std::string, nlohmann::json>>;
    virtual ~ScenePrep() = default;
    /// On the worker: reads files under dataRoot and fills itself; touches no engine state.
    /// prefabs: every prefab file the scene names, at any depth.
    virtual void run(const std::string& dataRoot, const nlohmann::json& doc, const Prefabs& prefabs) = 0;
    /// On the main thread at the point of the frame where a scene change lands (the GL context
    /// is current in the windowed game): hands one piece over; false when none was left.
    virtual bool handOverOne() = 0;
};

} // namespace ly
