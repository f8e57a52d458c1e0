#pragma once
/// A scene-graph object: hierarchy, transform, active flag, name, tag and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class Scene;

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    std::string name;
    std::string tag;
    bool compareTag(std::string_view t) const { return tag == t; }
    /// "/Root/Child/Grandchild".
    std::string path() const;
    Scene* scene() const { return scene_; }

    // Active flag: a node is active in the hierarchy when it and all its parents are.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // Hierarchy.
    Node* parent() const { return parent_; }
    /// Moves this node under newParent (nullptr: a scene root), keeping its world pose when asked.
    void setParent(Node* newParent, bool keepWorldPose = true);
    size_t childCount() const { return children_.size(); }
    Node* child(size_t i) const { return children_[i].get(); }
    /// Child by a relative path of names ("Boom/Head"); nullptr when absent.
    Node* find(std::string_view relPath) const;
    Node* root();
    bool isChildOf(const Node* ancestor) const;
    /// Creates an empty child node.
    Node* addChild(std::string childName);
    size_t siblingIndex() const;

    // Local transform.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
    void setLocalScale(Vec3 s);

    // World transform.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;
    /// Turns by Euler angles about the node's own axes (worldSpace false) or the world's.
    void rotate(Vec3 eulers, bool worldSpace = false);
    /// Turns about an axis through a world point.
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void translate(Vec3 d, bool worldSpace = false);
    void lookAt(Vec3 worldPoint, Vec3 up = Vec3::up());
    /// Increases whenever this node's local transform is set.
    uint32_t transformVersion() const { return transformVersion_; }

    // Components.
    size_t componentCount() const { return components_.size(); }
    Component* component(size_t i) const { return components_[i].get(); }
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    /// Adds a component of a registered type; its onCreate runs now when the node is active.
    template <class T> T* addComponent();
    Component* addComponent(std::string_view typeName);

private:
    friend class Scene;
    friend class Component;
    void refreshActive(bool parentActive);
    void touchTransform();
    Component* attach(std::unique_ptr<Component> c);

    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool moveQueued_ = false; // already in the scene's list of moved nodes
    uint32_t transformVersion_ = 0;
};

std::unique_ptr<Component> createComponent(std::string_view typeName);
std::unique_ptr<Component> createComponentOf(const std::type_info& t);

template <class T> T* Node::getComponent() const {
    for (auto& c : components_)
        if (auto* p = dynamic_cast<T*>(c.get()); p && !p->destroyPending()) return p;
    return nullptr;
}
template <class T> std::vector<T*> Node::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* p = dynamic_cast<T*>(c.get()); p && !p->destroyPending()) out.push_back(p);
    return out;
}
template <class T> T* Node::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* p = getComponent<T>()) return p;
    for (auto& ch : children_)
        if (auto* p = ch->getComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}
template <class T> std::vector<T*> Node::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* p : getComponents<T>()) out.push_back(p);
    for (auto& ch : children_)
        for (auto* p : ch->getComponentsInChildren<T>(includeInactive)) out.push_back(p);
    return out;
}
template <class T> T* Node::getComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (auto* p = n->getComponent<T>()) return p;
    return nullptr;
}
template <class T> T* Node::addComponent() {
    return static_cast<T*>(attach(createComponentOf(typeid(T))));
}
template <class T> T* Component::getComponent() const { return node_->getComponent<T>(); }

} // namespace ly
