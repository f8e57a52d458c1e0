#include "engine/core/ScenePreparer.h"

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

void ScenePreparer::finish() {
    if (worker_.joinable()) worker_.join();
}

void ScenePreparer::start(const std::string& name, const std::string& dataRoot,
                          std::set<std::string> known) {
    finish();
    name_ = name;
    result_ = Prepared{};
    done_ = false;
    worker_ = std::thread([this, name, dataRoot, known = std::move(known)] {
        prepare(dataRoot, name, known, result_);
        done_ = true;
    });
}

bool ScenePreparer::take(const std::string& name, Prepared& out) {
    finish();
    if (name_.empty() || name_ != name) return false;
    out = std::move(result_);
    name_.clear();
    return true;
}

// Only reads and parses: nothing here touches the engine's objects or caches.
void ScenePreparer::prepare(const std::string& root, const std::string& name,
                            const std::set<std::string>& known, Prepared& out) {
    out.read = SceneLoader::readJsonUnder(root, "scenes/" + name + ".json", out.doc, out.error);
    if (!out.read) return;
    std::vector<std::string> todo;
    prefabPaths(out.doc, todo);
    std::set<std::string> seen = known;
    while (!todo.empty()) {
        std::string path = std::move(todo.back());
        todo.pop_back();
        if (!seen.insert(path).second) continue;
        nlohmann::json doc;
        std::string err;
        if (!SceneLoader::readJsonUnder(root, path, doc, err)) continue; // the loader reports it
        prefabPaths(doc, todo);
        out.prefabs.emplace_back(path, std::move(doc));
    }
}

} // namespace ly
