#pragma once
/// A component lives on one node. Behaviours (game logic) derive from Behaviour; engine
/// components (bodies, colliders, lights, UI elements) derive from Component directly.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace ly {

class Node;
class Collider;
struct TypeInfo;

/// A pointer (mouse or finger) on an on-screen element, in canvas pixels (origin bottom-left).
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;         ///< movement since the last event of this pointer
    Vec2 pressPosition; ///< where this pointer went down
};

class Component : public Object {
public:
    ~Component() override;
    Node& node() const { return *node_; }
    const TypeInfo* type() const { return type_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    /// Enabling or disabling calls this component's own onEnable/onDisable when its node is active.
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    /// Shortcuts to the owning node's components.
    template <class T> T* getComponent() const;

    // Timed sequences, by name.
    void startSequence(const std::string& name, Sequence seq);
    void stopSequence(const std::string& name);
    void stopAllSequences();

    // Hooks; a component overrides only what it uses.
    virtual void onCreate() {}     ///< once, when its node is first active
    virtual void onEnable() {}     ///< each time it becomes active and enabled
    virtual void onDisable() {}
    virtual void onFirstFrame() {} ///< once, in the first frame it is active and enabled
    virtual void onFrame() {}      ///< every frame
    virtual void onPhysicsStep() {}///< every fixed physics step, before the world steps
    virtual void onAfterFrame() {} ///< every frame after all onFrame calls and sequences
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerLeave(Collider&) {}
    virtual void onPointerPress(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerRelease(const PointerEvent&) {}
    virtual void onDestroy() {}

protected:
    Component() = default;

private:
    friend class Node;
    friend class Scene;
    friend std::unique_ptr<Component> createComponent(std::string_view typeName);
    friend std::unique_ptr<Component> createComponentOf(const std::type_info& t);
    Node* node_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false;
    bool firstFrameDone_ = false;
};

/// Base of every game behaviour: these receive the frame and physics-step hooks.
class Behaviour : public Component {};

} // namespace ly
