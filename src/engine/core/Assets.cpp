/*
 * Loads typed assets and keeps them by type and path, and reads files from the data folder into
 * memory. loadAsset() needs a loader registered for the type beforehand. Both loadAsset() and
 * readDataFileUnder() put a path through safeRelative() before a loader or the file system gets
 * it.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Engine.h"
#include "platform/Asset.h"

namespace ly {

namespace {
std::map<std::string, AssetLoader>& loaders() {
    // Built on first use, so registering from another file's static initialiser works whatever the
    // initialisation order.
    static std::map<std::string, AssetLoader> m;
    return m;
}
// Assets stay shared for the process: a clip or material used by two scenes loads once.
std::map<std::string, std::shared_ptr<void>>& cache() {
    static std::map<std::string, std::shared_ptr<void>> m;
    return m;
}
// Refuses whole ".." parts only: "a/../b" fails, "a..b" passes. An empty path or one starting with
// '/' fails too.
bool safeRelative(const std::string& p) {
    if (p.empty() || p[0] == '/') return false;
    std::stringstream ss(p);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == "..") return false;
    return true;
}
} // namespace

void registerAssetLoader(const std::string& type, AssetLoader loader) { loaders()[type] = loader; }

std::shared_ptr<void> loadAsset(const std::string& type, const std::string& path,
                                std::string& error) {
    auto key = type + "|" + path;
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    auto l = loaders().find(type);
    if (l == loaders().end()) {
        error = "no loader for assets of type " + type;
        return nullptr;
    }
    if (!safeRelative(path)) {
        error = "asset path must stay inside the data folder: \"" + path + "\"";
        return nullptr;
    }
    auto a = l->second(path, error);
    // A failed load is not kept, so the next request runs the loader again.
    if (a) cache()[key] = a;
    return a;
}

std::string dataPath(const std::string& path) {
    Engine* e = Engine::current();
    std::string root = e ? e->options().dataDir : std::string(".");
    return root + "/" + path;
}

// Larger than any scene, model or picture the game ships by far; a bigger file is refused
// before it is read into memory.
constexpr uintmax_t kMaxDataFileBytes = uintmax_t(256) << 20;

bool readDataFile(const std::string& path, std::string& out) {
    Engine* e = Engine::current();
    return readDataFileUnder(e ? e->options().dataDir : std::string("."), path, out);
}

bool readDataFileUnder(const std::string& root, const std::string& path, std::string& out) {
    if (!safeRelative(path)) return false;
    std::error_code ec;
    auto size = std::filesystem::file_size(root + "/" + path, ec);
    // A missing file sets ec instead of throwing. On each failing path out keeps its old content.
    if (ec || size > kMaxDataFileBytes) return false;
    std::ifstream in(root + "/" + path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

} // namespace ly
