/*
 * Turns scene and prefab JSON into detached node trees, then binds references between them once
 * they sit in a scene. Building recurses through buildInto; an object with a "prefab" key goes to
 * buildPrefabInto, which feeds the prefab's root back into buildInto and lays the placing object's
 * own values on top. Along the way setFields hands out refs_ for references still to be bound, and
 * addComponents records components in built_. The resolve step consumes both lists, so it must run
 * after the build and while those nodes still live. Parsed prefabs are cached for the whole
 * process. Problems are appended to errors and the build carries on.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSettings.h"
#include "platform/Node.h"

namespace ly {

using nlohmann::json;

namespace {
// Objects written in a scene start at depth 0 and buildPrefab starts at 1; each nested prefab adds
// one. Content at depth 15 may still place a prefab, whose content then has depth 16 and may place
// no further one.
constexpr int kMaxPrefabDepth = 16;
// Far beyond any machine or yard, small enough that a runaway prefab stops in milliseconds.
constexpr size_t kMaxNodes = 100000;

// Accepts "overrides" as well, which is valid only beside "prefab"; buildInto rejects it
// separately for plain objects.
bool isNodeKey(const std::string& k) {
    static const char* keys[] = {"name",       "tag",      "active",   "position", "rotation",
                                 "scale",      "components", "children", "prefab", "overrides"};
    for (auto* x : keys)
        if (k == x) return true;
    return false;
}
} // namespace

// Without a current engine, paths are taken relative to the working directory.
bool SceneLoader::readJson(const std::string& path, json& out, std::string& err) {
    Engine* e = Engine::current();
    return readJsonUnder(e ? e->options().dataDir : std::string("."), path, out, err);
}

bool SceneLoader::readJsonUnder(const std::string& root, const std::string& path, json& out,
                                std::string& err) {
    std::string text;
    if (!readDataFileUnder(root, path, text)) {
        err = "cannot read the file";
        return false;
    }
    return parseJson(text, out, err);
}

namespace {
// A std::map, because its entries stay at their address on insertion: buildPrefabInto walks one
// document while nested prefabs add others. Entries are not erased or replaced, so pointers from
// prefabDocument remain valid until exit.
std::map<std::string, json>& prefabCache() {
    static std::map<std::string, json> cache;
    return cache;
}
// The order of the tests matters: operator[] on a const json requires the key to exist.
bool isPrefab(const json& doc) {
    return doc.is_object() && doc.contains("root") && doc["root"].is_object();
}
} // namespace

// Failures are not cached, so a broken prefab is read again, and reported again, for each object
// that places it.
const json* SceneLoader::prefabDocument(const std::string& path, std::string& err) {
    auto& cache = prefabCache();
    if (auto it = cache.find(path); it != cache.end()) return &it->second;
    json doc;
    if (!readJson(path, doc, err)) return nullptr;
    if (!isPrefab(doc)) {
        err = "a prefab file needs a \"root\" object";
        return nullptr;
    }
    return &(cache[path] = std::move(doc));
}

// try_emplace leaves an existing entry untouched, as earlier callers may still hold a pointer to
// it.
void SceneLoader::adoptPrefabDocument(const std::string& path, json doc) {
    if (isPrefab(doc)) prefabCache().try_emplace(path, std::move(doc));
}

std::set<std::string> SceneLoader::knownPrefabs() {
    std::set<std::string> out;
    for (auto& [path, doc] : prefabCache()) out.insert(path);
    return out;
}

// The path is computed at the moment of the call, so a node must be named and attached to its
// parent before its problems are reported.
void SceneLoader::error(const std::string& file, const Node& n, const std::string& msg) {
    errors.push_back(file + ": " + n.path() + ": " + msg);
}

void SceneLoader::buildScene(const json& doc, const std::string& file,
                             std::vector<std::unique_ptr<Node>>& roots, json& settings) {
    if (!doc.is_object()) {
        errors.push_back(file + ": a scene file must be a JSON object");
        return;
    }
    // Unknown keys are reported but don't stop the load.
    for (auto& [k, v] : doc.items())
        if (k != "settings" && k != "objects") errors.push_back(file + ": unknown key \"" + k + "\"");
    if (doc.contains("settings")) {
        if (doc["settings"].is_object()) {
            settings = doc["settings"];
            checkPhysicsSettings(settings, file, errors);
        } else {
            errors.push_back(file + ": \"settings\" must be an object");
        }
    }
    // A scene without "objects" is valid and yields no roots.
    if (!doc.contains("objects")) return;
    if (!doc["objects"].is_array()) {
        errors.push_back(file + ": \"objects\" must be a list");
        return;
    }
    for (auto& o : doc["objects"]) {
        auto n = std::make_unique<Node>();
        // A null fileRoot makes relative references in scene objects start at the top of the
        // scene.
        buildInto(*n, o, file, nullptr, 0);
        roots.push_back(std::move(n));
    }
}

// Never returns null: a prefab that can't be read gives an empty node plus an entry in errors, so
// callers must look there to detect failure.
std::unique_ptr<Node> SceneLoader::buildPrefab(const std::string& path) {
    auto n = std::make_unique<Node>();
    std::string err;
    const json* doc = prefabDocument(path, err);
    if (!doc) {
        errors.push_back(dataLabel_ + "/" + path + ": " + err);
        return n;
    }
    prefabChain_.push_back(path);
    buildInto(*n, (*doc)["root"], dataLabel_ + "/" + path, n.get(), 1);
    prefabChain_.pop_back();
    return n;
}

// Fills a node that already exists. On an early return the node stays in the tree with whatever
// was set so far.
void SceneLoader::buildInto(Node& node, const json& j, const std::string& file, Node* fileRoot,
                            int depth) {
    if (!j.is_object()) {
        error(file, node, "an object must be a JSON object, got " + describeJson(j));
        return;
    }
    // The count runs over the loader's whole life. A placed prefab counts twice, once for the
    // placing object and once for the prefab's root. Only object 100001 writes the message; later
    // ones are dropped silently, so a runaway prefab gives one line.
    if (++nodeCount_ > kMaxNodes) {
        if (nodeCount_ == kMaxNodes + 1)
            error(file, node, "more than " + std::to_string(kMaxNodes) + " objects; the rest is left out");
        return;
    }
    // The name comes first so that later messages can show it in the path. "/" is refused because
    // it separates the parts of a path.
    if (j.contains("name")) {
        if (j["name"].is_string() && !j["name"].get<std::string>().empty() &&
            j["name"].get<std::string>().find('/') == std::string::npos)
            node.name = j["name"].get<std::string>();
        else
            error(file, node, "\"name\" must be a non-empty string without \"/\"");
    } else if (!j.contains("prefab")) {
        node.name = "?";
        error(file, node, "an object needs a \"name\"");
    }
    // The remaining keys are left to buildPrefabInto, since they must be applied after the
    // prefab's content.
    if (j.contains("prefab")) {
        buildPrefabInto(node, j, file, depth);
        return;
    }
    for (auto& [k, v] : j.items())
        if (!isNodeKey(k) || k == "overrides") error(file, node, "unknown key \"" + k + "\"");
    applyTransform(node, j, file);
    if (j.contains("components")) addComponents(node, j["components"], file, fileRoot);
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            error(file, node, "\"children\" must be a list");
            return;
        }
        for (auto& c : j["children"]) {
            // Attached before it is filled, so that messages about it carry the full path.
            Node* child = node.addChild("");
            buildInto(*child, c, file, fileRoot, depth);
        }
    }
}

// Applies layers in a fixed order: prefab content, then this object's name, transform, components
// and children, then overrides. Each layer may replace what an earlier one set.
void SceneLoader::buildPrefabInto(Node& node, const json& j, const std::string& file, int depth) {
    // Kept aside because building the prefab's root into the same node overwrites the name.
    std::string instanceName = node.name;
    if (!j["prefab"].is_string()) {
        error(file, node, "\"prefab\" must be a path");
        return;
    }
    std::string path = j["prefab"].get<std::string>();
    // If A places B and B places A, the chain holds A and B when A comes up again, and the message
    // reads "A -> B -> A". Paths are compared as written.
    if (std::find(prefabChain_.begin(), prefabChain_.end(), path) != prefabChain_.end()) {
        std::string chain;
        for (auto& p : prefabChain_) chain += p + " -> ";
        error(file, node, "prefab contains itself: " + chain + path);
        return;
    }
    if (depth >= kMaxPrefabDepth) {
        error(file, node, "prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep");
        return;
    }
    std::string err;
    const json* doc = prefabDocument(path, err);
    if (!doc) {
        error(file, node, "prefab \"" + path + "\": " + err);
        return;
    }
    for (auto& [k, v] : j.items())
        if (!isNodeKey(k)) error(file, node, "unknown key \"" + k + "\"");
    // The prefab's own content; its relative references start at this copy's root.
    prefabChain_.push_back(path);
    buildInto(node, (*doc)["root"], dataLabel_ + "/" + path, &node, depth + 1);
    prefabChain_.pop_back();
    // Without a name of its own, the copy keeps the one from the prefab's root.
    if (j.contains("name")) node.name = instanceName;
    applyTransform(node, j, file);
    if (j.contains("components")) addComponents(node, j["components"], file, &node);
    if (j.contains("children") && j["children"].is_array())
        for (auto& c : j["children"]) {
            Node* child = node.addChild("");
            // Same depth as the placing object: these children are written in its file, not in the
            // nested prefab.
            buildInto(*child, c, file, &node, depth);
        }
    // Last, so that overrides can also reach the components and children added just above.
    if (j.contains("overrides")) applyOverrides(node, j["overrides"], file);
}

// Serves plain objects, placed prefabs and overrides alike. A key that is absent or fails to read
// leaves the node's present value, which is how a copy keeps the prefab's transform.
void SceneLoader::applyTransform(Node& node, const json& j, const std::string& file) {
    // Far beyond any yard; past it floats lose the centimetres physics needs.
    static const FieldInfo place = [] {
        FieldInfo f;
        f.min = -1e6;
        f.max = 1e6;
        return f;
    }();
    FieldReadContext ctx;
    auto vec3 = [&](const char* key, Vec3& out) {
        if (!j.contains(key)) return false;
        std::string e = readFieldValue(place, FieldKind::Vec3, &out, j[key], ctx);
        if (!e.empty()) error(file, node, std::string("\"") + key + "\": " + e);
        return e.empty();
    };
    Vec3 v;
    if (vec3("position", v)) node.setLocalPosition(v);
    // Written as three Euler angles, stored as a quaternion.
    if (vec3("rotation", v)) node.setLocalRotation(Quat::euler(v));
    if (vec3("scale", v)) node.setLocalScale(v);
    if (j.contains("tag")) {
        if (j["tag"].is_string()) node.tag = j["tag"].get<std::string>();
        else error(file, node, "\"tag\" must be a string");
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean()) node.setActive(j["active"].get<bool>());
        else error(file, node, "\"active\" must be true or false");
    }
}

void SceneLoader::addComponents(Node& node, const json& list, const std::string& file,
                                Node* fileRoot) {
    if (!list.is_array()) {
        error(file, node, "\"components\" must be a list");
        return;
    }
    for (auto& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            error(file, node, "a component needs a \"type\"");
            continue;
        }
        std::string type = cj["type"].get<std::string>();
        Component* c = node.addComponent(type);
        if (!c) {
            error(file, node, "unknown component type \"" + type + "\"");
            continue;
        }
        // Recorded before its fields are set, so that resolve checks the component even when some
        // fields fail to read.
        built_.push_back({c, file});
        setFields(*c, cj, file, fileRoot, true);
    }
}

// With isNew, "type" is skipped because addComponents has already used it; in an override it is
// looked up like any other field.
void SceneLoader::setFields(Component& c, const json& j, const std::string& file, Node* fileRoot,
                            bool isNew) {
    const TypeInfo& t = *c.type();
    auto where = [&] { return file + ": " + c.node().path() + " [" + t.name + "]"; };
    for (auto& [k, v] : j.items()) {
        if (k == "type" && isNew) continue;
        // The component's own switch, not an entry in its field table, so it is handled before the
        // lookup.
        if (k == "enabled") {
            if (v.is_boolean()) c.setEnabled(v.get<bool>());
            else errors.push_back(where() + ".enabled: expected true or false, got " + describeJson(v));
            continue;
        }
        const FieldInfo* f = t.findField(k);
        if (!f && v.is_object()) {
            // A settings group written as an object stands for its dotted fields
            // ("suspensionSpring": {"spring": 1} is "suspensionSpring.spring": 1).
            json flat = json::object();
            for (auto& [inner, value] : v.items()) flat[k + "." + inner] = value;
            // Deeper groups unfold one level per call: {"a": {"b": {"c": 1}}} becomes "a.b", then
            // "a.b.c". An unknown leaf is thus reported under its full dotted name.
            setFields(c, flat, file, fileRoot, false);
            continue;
        }
        if (!f) {
            errors.push_back(where() + ": unknown field \"" + k + "\"");
            continue;
        }
        if (f->isPrivate()) {
            errors.push_back(where() + "." + k + ": run-time state cannot be set in data");
            continue;
        }
        FieldReadContext ctx{&refs_, fileRoot, &c, &file};
        std::string e = readFieldValue(*f, f->kind, f->addr(&c), v, ctx);
        if (!e.empty()) errors.push_back(where() + "." + k + ": " + e);
    }
}

// Paths start at the copy's root. Overrides change what is there: name, children and prefab are
// not accepted as keys, and a missing object or component is an error.
void SceneLoader::applyOverrides(Node& root, const json& j, const std::string& file) {
    if (!j.is_object()) {
        error(file, root, "\"overrides\" must be an object of paths");
        return;
    }
    for (auto& [path, o] : j.items()) {
        Node* target = root.find(path);
        if (!target) {
            error(file, root, "override of a missing object \"" + path + "\"");
            continue;
        }
        if (!o.is_object()) {
            error(file, *target, "an override must be an object");
            continue;
        }
        for (auto& [k, v] : o.items())
            if (k != "active" && k != "tag" && k != "position" && k != "rotation" && k != "scale" &&
                k != "components")
                error(file, *target, "unknown override key \"" + k + "\"");
        applyTransform(*target, o, file);
        if (!o.contains("components")) continue;
        for (auto& [key, fields] : o["components"].items()) {
            std::string type = key;
            size_t index = 0;
            // "Wheel#1" means the second Wheel on the node, counting from zero; plain "Wheel"
            // means the first.
            if (auto hash = key.find('#'); hash != std::string::npos) {
                type = key.substr(0, hash);
                index = std::strtoul(key.c_str() + hash + 1, nullptr, 10);
            }
            Component* found = nullptr;
            size_t seen = 0;
            // The counter moves only on a matching type, because && stops before seen++ otherwise.
            // For "Wheel#1" on Body, Wheel, Wheel: Body is passed over, the first Wheel compares 0
            // with 1, the second compares 1 and is taken.
            for (size_t i = 0; i < target->componentCount() && !found; ++i)
                if (target->component(i)->typeName() == type && seen++ == index)
                    found = target->component(i);
            if (!found) {
                error(file, *target, "override of a missing component \"" + key + "\"");
                continue;
            }
            // Relative references in an override start at the copy's root, however deep the target
            // lies.
            setFields(*found, fields, file, &root, false);
        }
    }
}

void SceneLoader::resolve(Scene& scene) {
    // Slots whose reference was already reported, so that the required check below doesn't
    // complain about them a second time.
    std::set<const RefBase*> failed;
    for (auto& r : refs_) {
        if (standalonePrefab && !r.path.empty() && r.path[0] == '/') continue;
        Node* n = nullptr;
        // "/Yard/Crane" is looked up from the scene wherever it is written. "Crane/Boom" starts at
        // the copy's root inside a prefab, and becomes "/Crane/Boom" in a scene object.
        if (!r.path.empty() && r.path[0] == '/') n = scene.findPath(r.path);
        else if (r.fileRoot) n = r.fileRoot->find(r.path);
        else n = scene.findPath("/" + r.path);
        if (!n) {
            errors.push_back(r.where() + ": reference to a missing object \"" + r.path + "\"");
            failed.insert(r.slot);
            continue;
        }
        Object* target = nullptr;
        if (r.field->refIsNode) {
            target = n;
        } else {
            // A component reference names only the object; the first component there that the
            // field accepts is taken.
            for (size_t i = 0; i < n->componentCount() && !target; ++i)
                if (r.field->accepts(n->component(i))) target = n->component(i);
        }
        if (!target || !r.field->accepts(target)) {
            errors.push_back(r.where() + ": object \"" + r.path + "\" has no " + r.field->refTypeName());
            failed.insert(r.slot);
            continue;
        }
        // References are bound in list order, so if a slot is listed twice, the later one that
        // resolves wins.
        r.slot->reset(target);
    }
    refs_.clear();
    // A separate loop, since the required check and the validate hooks need every reference bound
    // first.
    for (auto& [c, file] : built_) {
        if (standalonePrefab) continue;
        const TypeInfo& t = *c->type();
        auto where = [&, c = c] { return file + ": " + c->node().path() + " [" + t.name + "]"; };
        for (auto& f : t.fields)
            if (f.isRequired() && f.kind == FieldKind::Ref &&
                !static_cast<RefBase*>(f.addr(c))->object() &&
                !failed.count(static_cast<RefBase*>(f.addr(c))))
                errors.push_back(where() + "." + f.name + ": missing required reference");
        // The hook is optional per type. A problem without a field name is reported against the
        // component as a whole.
        if (t.validate) {
            std::vector<FieldProblem> problems;
            t.validate(c, problems);
            for (auto& p : problems)
                errors.push_back(where() + (p.field.empty() ? "" : "." + p.field) + ": " + p.message);
        }
    }
    // Drops the raw component pointers, so that a later build with this loader starts with empty
    // lists; errors and the object count carry on.
    built_.clear();
}

} // namespace ly
