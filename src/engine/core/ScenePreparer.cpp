/*
 * Loads a scene's JSON and its prefabs on one worker thread and passes the outcome to the main
 * thread. start() has the worker fill result_, done_ marks it finished, handOverOne() then gives
 * out the preps' work piece by piece, and take() moves the result out. Until done_ is true result_
 * belongs to the worker, so other code must join first or check done_ before touching it.
 */
#include "engine/core/ScenePreparer.h"

#include <algorithm>
#include <set>

#include "engine/core/SceneLoader.h"

namespace ly {

namespace {
// Every "prefab" path named anywhere in a document.
void prefabPaths(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        if (auto p = j.find("prefab"); p != j.end() && p->is_string()) out.push_back(*p);
        for (auto& [k, v] : j.items()) prefabPaths(v, out);
    } else if (j.is_array()) {
        for (auto& v : j) prefabPaths(v, out);
    }
}
} // namespace

ScenePreparer::~ScenePreparer() { finish(); }

// Joining has to come before worker_ is assigned or destroyed: a std::thread that is still
// joinable ends the program in both cases.
void ScenePreparer::finish() {
    if (worker_.joinable()) worker_.join();
}

void ScenePreparer::start(const std::string& name, const std::string& dataRoot,
                          std::set<std::string> known, std::vector<std::unique_ptr<ScenePrep>> preps) {
    finish();
    name_ = name;
    result_ = Prepared{};
    result_.preps = std::move(preps);
    done_ = false;
    worker_ = std::thread([this, name, dataRoot, known = std::move(known)] {
        prepare(dataRoot, name, result_);
        if (result_.read)
            for (auto& p : result_.preps) p->run(dataRoot, result_.doc, result_.prefabs);
        // Only the prefabs the loader has not read go to it; the preps saw them all.
        auto& pf = result_.prefabs;
        pf.erase(std::remove_if(pf.begin(), pf.end(), [&](auto& p) { return known.count(p.first) > 0; }), pf.end());
        // Set last: the atomic store makes the finished result_ visible to the thread that sees
        // done_ true.
        done_ = true;
    });
}

bool ScenePreparer::handOverOne(const std::string& name) {
    if (name_.empty() || name_ != name || !done_) return false;
    // Asks from the first prep each time, so one that has run out must go on answering false.
    for (auto& p : result_.preps)
        if (p->handOverOne()) return true;
    return false;
}

bool ScenePreparer::take(const std::string& name, Prepared& out) {
    finish();
    if (name_.empty() || name_ != name) return false;
    out = std::move(result_);
    // With the name cleared, a second take() for this scene returns false instead of giving out an
    // emptied result.
    name_.clear();
    for (auto& [path, prefab] : out.prefabs) SceneLoader::adoptPrefabDocument(path, std::move(prefab));
    out.prefabs.clear();
    return true;
}

// Only reads and parses: nothing here touches the engine's objects or caches.
void ScenePreparer::prepare(const std::string& root, const std::string& name, Prepared& out) {
    out.read = SceneLoader::readJsonUnder(root, "scenes/" + name + ".json", out.doc, out.error);
    if (!out.read) return;
    std::vector<std::string> todo;
    prefabPaths(out.doc, todo);
    std::set<std::string> seen;
    while (!todo.empty()) {
        std::string path = std::move(todo.back());
        todo.pop_back();
        // Prefabs that name each other, A naming B and B naming A, end here: each path is tried
        // once.
        if (!seen.insert(path).second) continue;
        nlohmann::json doc;
        std::string err;
        if (!SceneLoader::readJsonUnder(root, path, doc, err)) continue; // the loader reports it
        prefabPaths(doc, todo);
        out.prefabs.emplace_back(path, std::move(doc));
    }
}

} // namespace ly
