#pragma once
/// Builds node trees from scene and prefab JSON in fixed passes: create every object and
/// component and set fields, then (once the trees are in their scene) resolve references, check
/// required ones and validate. All problems of a file are collected, one line each.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace ly {

class Node;
class Scene;
class Component;

class SceneLoader {
public:
    /// fileLabel: how files are named in messages ("data/scenes/x.json").
    explicit SceneLoader(std::string dataLabel = "data") : dataLabel_(std::move(dataLabel)) {}

    /// Pass 1 for a scene document: detached root trees and the scene's settings.
    void buildScene(const nlohmann::json& doc, const std::string& fileLabel,
                    std::vector<std::unique_ptr<Node>>& roots, nlohmann::json& settings);
    /// Pass 1 for one prefab copy.
    std::unique_ptr<Node> buildPrefab(const std::string& prefabPath);
    /// Passes 2-4, once the built trees belong to the scene.
    void resolve(Scene& scene);
    /// For a prefab checked on its own: references to objects outside it (absolute paths),
    /// required references and checks are left to the scenes that place it.
    bool standalonePrefab = false;

    std::vector<std::string> errors;

    /// The parsed prefab, shared by every copy; nullptr with an error when broken.
    static const nlohmann::json* prefabDocument(const std::string& path, std::string& error);
    /// Hands the loader a prefab file parsed elsewhere (kept unless one is cached already or it
    /// is no prefab; the loader then reads it itself and reports what is wrong).
    static void adoptPrefabDocument(const std::string& path, nlohmann::json doc);
    /// The prefab files read so far.
    static std::set<std::string> knownPrefabs();
    /// Reads a JSON file under the data folder.
    static bool readJson(const std::string& path, nlohmann::json& out, std::string& error);
    /// The same under a given data root (worker threads).
    static bool readJsonUnder(const std::string& root, const std::string& path, nlohmann::json& out,
                              std::string& error);

private:
    void buildInto(Node& node, const nlohmann::json& j, const std::string& file, Node* fileRoot,
                   int depth);
    void buildPrefabInto(Node& node, const nlohmann::json& j, const std::string& file, int depth);
    void applyTransform(Node& node, const nlohmann::json& j, const std::string& file);
    void addComponents(Node& node, const nlohmann::json& list, const std::string& file,
                       Node* fileRoot);
    void setFields(Component& c, const nlohmann::json& j, const std::string& file, Node* fileRoot,
                   bool isNew);
    void applyOverrides(Node& root, const nlohmann::json& j, const std::string& file);
    void error(const std::string& file, const Node& n, const std::string& msg);

    std::string dataLabel_;
    std::vector<PendingRef> refs_;
    struct Built {
        Component* component;
        std::string file;
    };
    std::vector<Built> built_;
    std::vector<std::string> prefabChain_; ///< prefabs being expanded, outermost first
    size_t nodeCount_ = 0;
};

} // namespace ly
