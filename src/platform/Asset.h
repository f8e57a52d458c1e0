#pragma once
/// Shared assets named by a path under data/ (clips, materials, textures, meshes) and prefabs.
#include <memory>
#include <string>

namespace ly {

/// Untyped asset handle as the loader fills it.
struct AssetHandle {
    std::string path;
    std::shared_ptr<void> data;
    explicit operator bool() const { return data != nullptr; }
};

/// Typed asset reference; the engine resolves the path with the loader registered for T.
template <class T>
struct Asset : AssetHandle {
    T* get() const { return static_cast<T*>(data.get()); }
    T* operator->() const { return get(); }
    std::shared_ptr<T> shared() const { return std::static_pointer_cast<T>(data); }
};

/// A loader turns a data-relative path into an asset, or returns nullptr with an error.
using AssetLoader = std::shared_ptr<void> (*)(const std::string& path, std::string& error);
void registerAssetLoader(const std::string& assetType, AssetLoader loader);
/// Loads (once; later calls share the asset) or returns nullptr with an error.
std::shared_ptr<void> loadAsset(const std::string& assetType, const std::string& path,
                                std::string& error);
/// Reads a file under the game-data root; false when it cannot be read.
bool readDataFile(const std::string& path, std::string& out);
/// The same under a given data root (for worker threads, which do not ask the engine).
bool readDataFileUnder(const std::string& root, const std::string& path, std::string& out);
/// Absolute path of a data-relative path.
std::string dataPath(const std::string& path);

/// A reusable object tree kept in a JSON file under data/ (e.g. "prefabs/crate.json").
struct Prefab {
    std::string path;
    explicit operator bool() const { return !path.empty(); }
};

} // namespace ly
