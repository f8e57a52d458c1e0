#pragma once
/// A loaded scene: its root nodes, settings, frame dispatch, sequences and the destroy queue.
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Sequence.h"

namespace ly {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    /// The scene file's "settings" object (physics, render, ...), as loaded.
    nlohmann::json settings = nlohmann::json::object();

    size_t rootCount() const { return roots_.size(); }
    Node* root(size_t i) const { return roots_[i].get(); }
    /// A node by absolute path ("/Yard/Crane/Boom"); nullptr when absent.
    Node* findPath(std::string_view path) const;
    Node* findWithTag(std::string_view tag) const;
    /// Calls f on every node in scene order (depth first, roots in order).
    template <class F> void forEachNode(F&& f) const {
        for (auto& r : roots_) visit(r.get(), f);
    }

    /// Adopts a node tree as a root or under parent; nothing is created or enabled yet.
    Node* adopt(std::unique_ptr<Node> node, Node* parent = nullptr);
    /// Detaches a root node (ownership passes to the caller); nullptr when it is not a root.
    std::unique_ptr<Node> detachRoot(Node* n);
    void adoptRoot(std::unique_ptr<Node> n);
    /// Nodes or components were added, removed or moved: scene order is rebuilt when next needed.
    void structureChanged() { orderDirty_ = true; }
    /// Destroys every object (scene unload), calling their disable and destroy hooks.
    void destroyAll();
    /// Runs creation (and enable) hooks of every not-yet-created component under node that is active.
    void awaken(Node* node);

    // Component life cycle, called by nodes and components.
    void componentAttached(Component& c);
    void nodeActiveChanged(Node& n, bool nowActive);
    void componentEnabledChanged(Component& c, bool nowEnabled);

    /// Moved nodes: while watched, every node whose local transform is set (or whose parent
    /// changes) is listed once until the list is taken, so that a module can bring only what
    /// moved up to date (the physics world: sleeping bodies and static colliders) instead of
    /// looking at everything each step.
    void watchMoves(bool on) { watchMoves_ = on; }
    void nodeMoved(Node& n) {
        if (!watchMoves_) return;
        n.moveQueued_ = true;
        moved_.emplace_back(&n);
    }
    /// The nodes moved since the last call (those since destroyed read empty).
    std::vector<RefBase> takeMovedNodes();

    /// Destroy orders; the first one due wins.
    void orderDestroy(Object* target, float delaySeconds);
    /// Destroys a node tree or component at once (only for objects that never came alive,
    /// or at teardown); game code orders destruction instead.
    void destroyImmediately(Object* o) { destroyNow(o); }
    /// Frame phase 7: destroys what is due.
    void flushDestroyed();

    // Frame phases.
    void runFirstFrameHooks();
    void runFrameHooks();
    void runPhysicsStepHooks();
    void runAfterFrameHooks();
    void resumeSequences();

    // Sequences by owner and name.
    void startSequence(Component& owner, const std::string& name, Sequence seq);
    void stopSequence(Component& owner, const std::string& name);
    void stopAllSequences(Component& owner);
    size_t runningSequenceCount() const;

    /// All live components in scene order (rebuilt after structure changes).
    const std::vector<Component*>& components();
    /// The components of one kind (T and its subclasses) in scene order, enabled or not: what a
    /// module serves (cameras, lights, sound sources, UI elements), kept by the scene so that no
    /// module walks the tree each frame. Rebuilt only after nodes or components were added,
    /// removed or moved; callers check activity themselves.
    template <class T> const std::vector<T*>& componentsOf() {
        auto& list = typed_[std::type_index(typeid(T))];
        if (!list.items) list.items = std::make_shared<std::vector<T*>>();
        auto& items = *static_cast<std::vector<T*>*>(list.items.get());
        if (list.epoch != structureEpoch()) {
            list.epoch = structureEpoch();
            items.clear();
            for (Component* c : components())
                if (auto* t = dynamic_cast<T*>(c)) items.push_back(t);
        }
        return items;
    }
    /// Increases whenever a node is activated or deactivated or a component enabled or disabled.
    uint64_t activityEpoch() const { return activity_; }
    /// Increases whenever scene order changes (nodes or components added, removed or moved).
    uint64_t structureEpoch() {
        components();
        return epoch_;
    }

private:
    template <class F> static void visit(Node* n, F& f) {
        f(*n);
        for (size_t i = 0; i < n->childCount(); ++i) visit(n->child(i), f);
    }
    void destroyNow(Object* o);
    void destroyComponent(Component* c);
    void destroyNodeTree(Node* n);
    void callEnable(Component& c);
    void callDisable(Component& c);
    void setSceneRecursive(Node* n);
    void resumeOne(size_t i);
    template <class F> void runHook(int hook, F&& call);

    struct SequenceEntry {
        RefBase owner;
        Component* ownerPtr;
        std::string name;
        Sequence seq;
        bool stopped = false;
    };
    struct DestroyOrder {
        RefBase target;
        double dueAt;
    };

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> ordered_;
    bool orderDirty_ = true;
    bool watchMoves_ = false;
    std::vector<RefBase> moved_;
    uint64_t epoch_ = 0;
    uint64_t activity_ = 0;
    struct TypedList {
        uint64_t epoch = ~0ull;
        std::shared_ptr<void> items; // a std::vector<T*>
    };
    std::unordered_map<std::type_index, TypedList> typed_;
    // Per hook: the components whose class has it, in scene order, so that a frame costs nothing
    // for the many components (bodies, colliders, meshes) that never take part in it.
    // Of those, the ones that can run (active and enabled, as positions in items): a frame in
    // which nothing was activated, enabled, added or removed visits only these, without
    // looking at nodes. Listed again when activity changes.
    struct HookList {
        uint64_t epoch = ~0ull;
        uint64_t activity = ~0ull;
        std::vector<Component*> items;
        std::vector<uint32_t> running;
        bool walking = false;
    };
    bool hookListExact(const HookList& list) const { return list.activity == activity_ && !orderDirty_; }
    void refreshHookList(int hook);
    HookList hooks_[3];
    std::vector<Component*> pendingFirstFrame_;
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    std::map<uint64_t, DestroyOrder> destroyOrders_; // by target serial
    bool tearingDown_ = false;
};

} // namespace ly
