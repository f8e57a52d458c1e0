/*
 * Holds the scene tree together: a node owns its children and components and points back to its
 * parent and scene. Only the local pose is stored; world poses are composed from the root on each
 * request, and the world setters convert into the parent's space before storing. Pose setters end
 * in touchTransform, which reports the move to the scene. Changes of activity run down the tree
 * and reach the components through the scene. A node without a scene works too, with these reports
 * left out.
 */
#include "platform/Node.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "platform/Reflect.h"

namespace ly {

Node::Node(std::string n) : name(std::move(n)) {}

Node::~Node() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::string Node::path() const {
    std::string p = "/" + name;
    for (const Node* n = parent_; n; n = n->parent_) p = "/" + n->name + p;
    return p;
}

void Node::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // activeSelf_ is the node's own wish, activeInHierarchy_ what holds once all its ancestors
    // count. Under an inactive parent, only the wish changes here.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this flag alone, so an unchanged flag ends the walk. It is stored
    // before the scene is told, so hooks already see the new state.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (scene_) scene_->nodeActiveChanged(*this, now);
    for (auto& c : children_) c->refreshActive(now);
}

// Moving a node below itself or its own descendant would make a ring of owners, so such calls do
// nothing.
void Node::setParent(Node* newParent, bool keepWorldPose) {
    if (newParent == parent_ || newParent == this || (newParent && newParent->isChildOf(this)))
        return;
    // Read before the move, because the world pose is worked out through parent_.
    Vec3 wp = position();
    Quat wr = rotation();
    std::unique_ptr<Node> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
        self = std::move(*it);
        // The pointer was moved out above, so erasing its empty slot does not delete this node.
        sib.erase(it);
    }
    if (!self && scene_) {
        self = scene_->detachRoot(this);
    }
    if (!self) return; // not owned by anything we know
    parent_ = nullptr;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else if (scene_) {
        scene_->adoptRoot(std::move(self));
    }
    // Position and rotation are kept but local scale is not adjusted, so the world scale can
    // change under the new parent.
    if (keepWorldPose) setPositionAndRotation(wp, wr);
    else touchTransform(); // its world pose changed all the same
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (scene_) scene_->structureChanged();
    touchTransform();
}

// Follows parts such as "../a/b" from this node; an empty path gives the node itself. Among
// children of the same name only the first is followed, without trying the next when the rest of
// the path fails there. Going above the root gives nullptr.
Node* Node::find(std::string_view rel) const {
    const Node* cur = this;
    while (!rel.empty()) {
        size_t slash = rel.find('/');
        std::string_view part = rel.substr(0, slash);
        rel = slash == std::string_view::npos ? std::string_view{} : rel.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            if (!cur) return nullptr;
            continue;
        }
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part && !c->destroyPending()) { next = c.get(); break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Node*>(cur);
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

bool Node::isChildOf(const Node* a) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == a) return true;
    return false;
}

Node* Node::addChild(std::string childName) {
    auto n = std::make_unique<Node>(std::move(childName));
    Node* raw = n.get();
    raw->parent_ = this;
    raw->scene_ = scene_;
    // Copied directly, without hooks, as the new node has no components yet that would need them.
    raw->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(n));
    if (scene_) scene_->structureChanged();
    return raw;
}

// A root also reports 0, like a first child.
size_t Node::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

void Node::touchTransform() {
    ++transformVersion_;
    // moveQueued_ keeps a node from being reported again until Scene::takeMovedNodes clears it.
    // Only this node is reported, not its descendants, although their world poses move along.
    if (scene_ && !moveQueued_) scene_->nodeMoved(*this);
}
void Node::setLocalPosition(Vec3 p) { localPosition_ = p; touchTransform(); }
// Normalising here stops rounding errors from piling up when a rotation is built from many small
// turns.
void Node::setLocalRotation(Quat q) { localRotation_ = q.normalized(); touchTransform(); }
void Node::setLocalScale(Vec3 s) { localScale_ = s; touchTransform(); }

namespace {
struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// A node's world pose is composed parent by parent from the root; each ancestor's pose is
// composed once per call, in the same order of operations as always (results are unchanged).
WorldPose worldPoseOf(const Node& n) {
    const Node* parent = n.parent();
    if (!parent) return {n.localPosition(), n.localRotation(), n.localScale()};
    WorldPose p = worldPoseOf(*parent);
    // Scale comes first, then rotation, then the offset: a parent at (10, 0, 0) with scale 2 puts
    // a child at local (1, 0, 0) at (12, 0, 0) if it is not turned. Scales multiply axis by axis
    // and ignore rotation between levels, so the world scale is only approximate for turned
    // children.
    return {p.position + p.rotation * scale(p.scale, n.localPosition()),
            (p.rotation * n.localRotation()).normalized(), scale(p.scale, n.localScale())};
}
} // namespace

Vec3 Node::position() const { return worldPoseOf(*this).position; }
Quat Node::rotation() const { return worldPoseOf(*this).rotation; }
Vec3 Node::lossyScale() const { return worldPoseOf(*this).scale; }
void Node::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}
void Node::setRotation(Quat q) {
    // Solves world = parent * local for the local rotation.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}
void Node::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}
Vec3 Node::transformPoint(Vec3 l) const {
    WorldPose p = worldPoseOf(*this);
    return p.position + p.rotation * scale(p.scale, l);
}
Vec3 Node::inverseTransformPoint(Vec3 w) const {
    WorldPose p = worldPoseOf(*this);
    Vec3 s = p.scale;
    Vec3 l = p.rotation.inverse() * (w - p.position);
    // An axis scaled to zero cannot be reversed; it gives 0 instead of infinity.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(l.x, s.x), div(l.y, s.y), div(l.z, s.z)};
}
// Directions are turned but not scaled or moved, so their length is kept.
Vec3 Node::transformDirection(Vec3 l) const { return rotation() * l; }
Vec3 Node::inverseTransformDirection(Vec3 w) const { return rotation().inverse() * w; }

void Node::rotate(Vec3 e, bool worldSpace) {
    Quat q = Quat::euler(e);
    // Multiplying on the left turns about the world's axes, on the right about the node's own.
    if (worldSpace) setRotation(q * rotation());
    else setLocalRotation(localRotation_ * q);
}
void Node::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    Vec3 p = point + q * (position() - point);
    setPositionAndRotation(p, q * rotation());
}
void Node::translate(Vec3 d, bool worldSpace) {
    setPosition(position() + (worldSpace ? d : rotation() * d));
}
void Node::lookAt(Vec3 target, Vec3 up) {
    Vec3 f = target - position();
    // A target at the node's own position has no direction, so the rotation is left alone.
    if (f.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(f, up));
}

Component* Node::attach(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    c->node_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // This may run the component's hooks at once, so its node must be set and it must be in the
    // list before the call.
    if (scene_) scene_->componentAttached(*raw);
    return raw;
}

Component* Node::addComponent(std::string_view typeName) {
    return attach(createComponent(typeName));
}

std::unique_ptr<Component> createComponent(std::string_view typeName) {
    const TypeInfo* t = TypeRegistry::global().find(typeName);
    if (!t) return nullptr;
    auto c = t->create();
    // The type link is what invokeMethod and the scene's hook lists use to find a component's
    // methods and frame hooks.
    c->type_ = t;
    return c;
}

std::unique_ptr<Component> createComponentOf(const std::type_info& ti) {
    const TypeInfo* t = TypeRegistry::global().find(ti);
    if (!t) return nullptr;
    auto c = t->create();
    c->type_ = t;
    return c;
}

} // namespace ly
