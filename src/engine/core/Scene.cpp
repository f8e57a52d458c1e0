/*
 * Runs the life of a scene's nodes and components, from adoption to destruction. A tree enters
 * through adopt, which calls no hooks, and comes alive in awaken. Enabling a component queues it
 * for its first-frame hook, and the per-frame hooks pass over it until that has run. Those hooks
 * walk cached lists, renewed when the structure or activity counters have moved on. Sequences
 * belong to a component and are resumed by frame or time; ordered destructions wait for
 * flushDestroyed, which calls the hooks before freeing anything.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "platform/Reflect.h"

namespace ly {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { destroyAll(); }

void Scene::destroyAll() {
    tearingDown_ = true;
    while (!roots_.empty()) destroyNodeTree(roots_.back().get());
    // Cleared only after the trees are gone, because their hooks may still add entries and
    // destroying components marks their sequences here.
    sequences_.clear();
    destroyOrders_.clear();
    ordered_.clear();
    pendingFirstFrame_.clear();
    tearingDown_ = false;
}

// Takes absolute paths such as "/Root/Child". Roots may share a name, so when the rest of the path
// fails under one, the next is tried.
Node* Scene::findPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != first || r->destroyPending()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Node* n = r->find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

Node* Scene::findWithTag(std::string_view tag) const {
    Node* found = nullptr;
    forEachNode([&](Node& n) {
        // The walk goes on to the end, but the first match is kept. Inactive nodes are passed
        // over.
        if (!found && n.activeInHierarchy() && n.tag == tag && !n.destroyPending()) found = &n;
    });
    return found;
}

void Scene::setSceneRecursive(Node* n) {
    n->scene_ = this;
    for (auto& c : n->children_) setSceneRecursive(c.get());
}

Node* Scene::adopt(std::unique_ptr<Node> node, Node* parent) {
    Node* raw = node.get();
    setSceneRecursive(raw);
    // The tree is not live yet: compute its active flags without hooks.
    struct Fix {
        static void run(Node* n, bool parentActive) {
            // A parent's flag is set before its children's, which are computed from it.
            n->activeInHierarchy_ = parentActive && n->activeSelf_;
            for (auto& c : n->children_) run(c.get(), n->activeInHierarchy_);
        }
    };
    if (parent) {
        raw->parent_ = parent;
        Fix::run(raw, parent->activeInHierarchy());
        parent->children_.push_back(std::move(node));
    } else {
        Fix::run(raw, true);
        roots_.push_back(std::move(node));
    }
    orderDirty_ = true;
    return raw;
}

// Hands ownership to the caller, or gives nullptr if n is not a root. The node keeps its scene_,
// so Node::setParent can put it back with adoptRoot.
std::unique_ptr<Node> Scene::detachRoot(Node* n) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == n; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    orderDirty_ = true;
    return out;
}

void Scene::adoptRoot(std::unique_ptr<Node> n) {
    n->parent_ = nullptr;
    roots_.push_back(std::move(n));
    orderDirty_ = true;
}

void Scene::awaken(Node* node) {
    if (!node->activeInHierarchy()) return;
    // Walks by index and reads the size each time, because a hook may add components and make the
    // vector move its storage.
    for (size_t i = 0; i < node->components_.size(); ++i) {
        Component& c = *node->components_[i];
        if (!c.created_) {
            // Set before the call, so that a hook leading back here cannot create the component
            // twice.
            c.created_ = true;
            c.onCreate();
        }
        // Tested again because onCreate may have switched the node off, or have enabled the
        // component already.
        if (c.enabled_ && !c.enabledCalled_ && node->activeInHierarchy()) callEnable(c);
    }
    for (size_t i = 0; i < node->children_.size(); ++i) awaken(node->children_[i].get());
}

void Scene::callEnable(Component& c) {
    c.enabledCalled_ = true;
    c.onEnable();
    // Switching off and on again before the first frame can queue a component twice;
    // runFirstFrameHooks drops the repeat through firstFrameDone_.
    if (!c.firstFrameDone_) pendingFirstFrame_.push_back(&c);
}

void Scene::callDisable(Component& c) {
    // Pairs the hooks: onDisable runs only after an onEnable that has not been answered yet.
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void Scene::componentAttached(Component& c) {
    orderDirty_ = true;
    Node& n = c.node();
    // On an inactive node nothing runs yet; creation waits until awaken or nodeActiveChanged
    // reaches the component.
    if (!n.activeInHierarchy() || n.scene_ != this) return;
    // A component added at run time to a live node comes alive at once.
    c.created_ = true;
    c.onCreate();
    if (c.enabled_ && !c.enabledCalled_) callEnable(c);
}

void Scene::nodeActiveChanged(Node& n, bool nowActive) {
    // Makes refreshHookList rebuild its lists of running components at the next phase.
    ++activity_;
    for (size_t i = 0; i < n.components_.size(); ++i) {
        Component& c = *n.components_[i];
        if (nowActive) {
            if (!c.created_) {
                c.created_ = true;
                c.onCreate();
            }
            if (c.enabled_ && !c.enabledCalled_ && n.activeInHierarchy()) callEnable(c);
        } else {
            callDisable(c);
            stopAllSequences(c); // sequences end with their object's activity
        }
    }
}

void Scene::componentEnabledChanged(Component& c, bool on) {
    ++activity_;
    // On an inactive node the enabled flag takes effect later, when nodeActiveChanged reads it.
    if (!c.node().activeInHierarchy()) return;
    if (on) {
        if (!c.created_) {
            c.created_ = true;
            c.onCreate();
        }
        if (!c.enabledCalled_) callEnable(c);
    } else {
        // Unlike switching off the node, disabling a component does not stop its sequences.
        callDisable(c);
    }
}

const std::vector<Component*>& Scene::components() {
    // Rebuilding on demand lets many changes cost a single walk. The new epoch tells the hook
    // lists that their pointers are out of date.
    if (orderDirty_) {
        ordered_.clear();
        forEachNode([&](Node& n) {
            for (auto& c : n.components_) ordered_.push_back(c.get());
        });
        orderDirty_ = false;
        ++epoch_;
    }
    return ordered_;
}

namespace {
constexpr size_t kHookPrefetchAhead = 6; // components fetched ahead of their hook call

bool runs(const Component* c) {
    return c->isActiveAndEnabled();
}
} // namespace

void Scene::runFirstFrameHooks() {
    // First-frame hooks may enable further components, which land in the queue and get their turn
    // in this same call.
    while (!pendingFirstFrame_.empty()) {
        std::vector<RefBase> batch;
        // Held as references, not pointers, because a hook may destroy a component later in the
        // batch; its reference then gives null.
        for (Component* c : pendingFirstFrame_) batch.emplace_back(c);
        pendingFirstFrame_.clear();
        for (auto& r : batch) {
            auto* c = static_cast<Component*>(r.object());
            // A component that is switched off at this point leaves the queue without its hook;
            // callEnable queues it again.
            if (!c || c->firstFrameDone_ || !runs(c)) continue;
            c->firstFrameDone_ = true;
            c->onFirstFrame();
        }
    }
}

// Works in two stages: items holds the components that take part in this hook and follows the
// structure, while running holds the indexes of the active ones and follows activity. Switching
// something off thus renews only the second list.
void Scene::refreshHookList(int hook) {
    HookList& list = hooks_[hook];
    // Hooks 0, 1 and 2 test the mask values 1, 2 and 4. A component without a type has no mask and
    // is listed for every hook.
    const uint8_t bit = uint8_t(1u << hook);
    if (list.epoch != structureEpoch()) {
        list.epoch = structureEpoch();
        // Forces the second stage as well, since the old indexes point into the replaced items.
        list.activity = ~0ull;
        list.items.clear();
        for (Component* c : ordered_)
            if (!c->type() || (c->type()->frameHooks & bit)) list.items.push_back(c);
    }
    if (list.activity != activity_) {
        list.activity = activity_;
        list.running.clear();
        for (size_t i = 0; i < list.items.size(); ++i)
            if (runs(list.items[i])) list.running.push_back(uint32_t(i));
    }
}

// The hook phases walk the list as it was when the phase began: objects created during a phase
// join in the next frame, and destructions only take effect at the end of the frame, so every
// pointer stays valid. Once a hook activates, enables, adds or removes anything, the rest of
// the phase asks each listed component again, exactly as a walk over all of them would.
template <class F> void Scene::runHook(int hook, F&& call) {
    HookList& list = hooks_[hook];
    if (list.walking) { // the phase was entered again from one of its hooks
        // The inner walk uses a copy and refreshes nothing, as the outer walk is still reading
        // these lists.
        std::vector<Component*> snap = list.items;
        for (Component* c : snap)
            if (c->firstFrameDone_ && runs(c)) call(c);
        return;
    }
    refreshHookList(hook);
    list.walking = true;
    struct Done {
        bool& walking;
        // Runs on leaving the function in any way, even by an exception, so the list does not stay
        // marked as being walked.
        ~Done() { walking = false; }
    } done{list.walking};
    size_t k = 0, n = list.running.size();
    for (; k < n && hookListExact(list); ++k) {
        // A visit is a load of the component and a call through it: the components a few
        // places ahead are asked for meanwhile.
        if (k + kHookPrefetchAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(list.items[list.running[k + kHookPrefetchAhead]]);
            __builtin_prefetch(ahead);
            // The object may span more than one cache line, so its last byte is fetched too.
            __builtin_prefetch(ahead + sizeof(Component) - 1);
        }
        if (Component* c = list.items[list.running[k]]; c->firstFrameDone_) call(c);
    }
    if (k == n) return;
    // Goes on just after the last item visited. With running = {0, 3, 5} and two visits made, k is
    // 2 and the walk resumes at item 4, now also asking components that were off when the phase
    // began.
    for (size_t i = k ? list.running[k - 1] + 1 : 0; i < list.items.size(); ++i)
        if (Component* c = list.items[i]; c->firstFrameDone_ && runs(c)) call(c);
}

void Scene::runFrameHooks() {
    runHook(0, [](Component* c) { c->onFrame(); });
}

void Scene::runPhysicsStepHooks() {
    runHook(1, [](Component* c) { c->onPhysicsStep(); });
}

void Scene::runAfterFrameHooks() {
    runHook(2, [](Component* c) { c->onAfterFrame(); });
}

std::vector<RefBase> Scene::takeMovedNodes() {
    std::vector<RefBase> out = std::move(moved_);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    moved_.clear();
    for (auto& r : out)
        if (auto* n = static_cast<Node*>(r.object())) n->moveQueued_ = false;
    return out;
}

// --- Destruction -----------------------------------------------------------------------------

void Scene::orderDestroy(Object* target, float delay) {
    if (!target) return;
    double due = engine_.time().time + std::max(0.0f, delay);
    // Looked up by serial, since a new object could be given the address of a dead one.
    auto it = destroyOrders_.find(target->serial());
    if (it != destroyOrders_.end() && it->second.target.object()) {
        // The earlier time wins: a later order can bring a destruction forward but not put it off.
        it->second.dueAt = std::min(it->second.dueAt, due);
        return;
    }
    destroyOrders_[target->serial()] = DestroyOrder{RefBase(target), due};
}

void Scene::flushDestroyed() {
    // The small margin keeps rounding from delaying an order that falls due exactly now.
    double now = engine_.time().time + 1e-9;
    // Collected first, because the hooks may place new orders and so change the map. Those wait
    // for the next flush.
    std::vector<RefBase> due;
    for (auto it = destroyOrders_.begin(); it != destroyOrders_.end();) {
        if (!it->second.target.object()) {
            it = destroyOrders_.erase(it);
        } else if (it->second.dueAt <= now) {
            due.push_back(it->second.target);
            it = destroyOrders_.erase(it);
        } else {
            ++it;
        }
    }
    // Destroying a node takes its children and components along, so a later entry may already be
    // gone; its reference then gives null.
    for (auto& r : due)
        if (Object* o = r.object()) destroyNow(o);
}

void Scene::destroyNow(Object* o) {
    if (auto* n = dynamic_cast<Node*>(o)) destroyNodeTree(n);
    else if (auto* c = dynamic_cast<Component*>(o)) destroyComponent(c);
}

void Scene::destroyComponent(Component* c) {
    Node& n = c->node();
    c->destroyPending_ = true;
    callDisable(*c);
    // A component that was never created gets no onDestroy either.
    if (c->created_) c->onDestroy();
    stopAllSequences(*c);
    auto& list = n.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Taken out of the list before it is freed, so the list holds no half-destroyed component
        // while its destructor runs.
        std::unique_ptr<Component> dead = std::move(*it);
        list.erase(it);
    }
    orderDirty_ = true;
}

void Scene::destroyNodeTree(Node* n) {
    // Hooks first for the whole tree, while every object still exists.
    struct Mark {
        // Within a node every component is disabled before the first onDestroy, and a node comes
        // before its children.
        static void run(Scene& s, Node* x) {
            x->destroyPending_ = true;
            for (auto& c : x->components_) {
                c->destroyPending_ = true;
                s.callDisable(*c);
            }
            for (auto& c : x->components_) {
                if (c->created_) c->onDestroy();
                s.stopAllSequences(*c);
            }
            for (size_t i = 0; i < x->children_.size(); ++i) run(s, x->children_[i].get());
        }
    };
    Mark::run(*this, n);
    std::unique_ptr<Node> dead;
    if (Node* p = n->parent_) {
        auto& sib = p->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& q) { return q.get() == n; });
        if (it != sib.end()) { dead = std::move(*it); sib.erase(it); }
    } else {
        dead = detachRoot(n);
    }
    orderDirty_ = true;
    // Freed only here, when the hooks are done and the tree hangs from neither parent nor scene.
    dead.reset();
}

// --- Sequences -------------------------------------------------------------------------------

void Scene::startSequence(Component& owner, const std::string& name, Sequence seq) {
    if (seq.done()) return;
    auto e = std::make_unique<SequenceEntry>();
    e->owner.reset(&owner);
    // Kept only to compare identities when stopping; whether the owner still lives is asked of the
    // reference.
    e->ownerPtr = &owner;
    e->name = name;
    e->seq = std::move(seq);
    // Stored before the first run, so the body can already be stopped by name from within.
    sequences_.push_back(std::move(e));
    resumeOne(sequences_.size() - 1); // runs at once up to its first wait
}

void Scene::resumeOne(size_t i) {
    // The handle is copied out because the body may start other sequences and make the vector
    // move.
    Sequence::Handle h = sequences_[i]->seq.handle();
    // Cleared so that an old wait cannot count as due; the next wait sets it anew.
    h.promise().waitKind = Sequence::WaitKind::None;
    h.resume();
}

void Scene::stopSequence(Component& owner, const std::string& name) {
    for (auto& e : sequences_)
        if (e->ownerPtr == &owner && e->name == name) e->stopped = true;
}

void Scene::stopAllSequences(Component& owner) {
    for (auto& e : sequences_)
        if (e->ownerPtr == &owner) e->stopped = true;
}

size_t Scene::runningSequenceCount() const {
    size_t n = 0;
    for (auto& e : sequences_)
        if (!e->stopped && !e->seq.done() && e->owner.object()) ++n;
    return n;
}

void Scene::resumeSequences() {
    long frame = engine_.time().frameCount;
    double now = engine_.time().time + 1e-9;
    // Sequences started during the walk are appended and met here too, but their wait began in
    // this frame, so they are passed over.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        SequenceEntry& e = *sequences_[i];
        if (e.stopped || e.seq.done() || !e.owner.object()) continue;
        auto& p = e.seq.handle().promise();
        if (p.suspendedFrame >= frame) continue; // never twice in the frame it waited in
        bool due = p.waitKind == Sequence::WaitKind::Frame ||
                   (p.waitKind == Sequence::WaitKind::Seconds && p.resumeAt <= now);
        if (due) resumeOne(i);
    }
    // Removed after the walk, so that indexes do not shift during it.
    std::erase_if(sequences_, [](const std::unique_ptr<SequenceEntry>& e) {
        return e->stopped || e->seq.done() || !e->owner.object();
    });
}

} // namespace ly
