#pragma once
/// A press-and-hold or click button. Its press, release and click each call a public operation
/// (registered with TypeRegistry .method) of a component on `target` (its own node when
/// empty), named "Type.method" or just "method" (the first component having it). The
/// optional argument is text in the data, passed as the operation takes it: as text, or read
/// as a bool ("true"/"false"), int or float. A loading error names a binding whose operation
/// does not exist.
///
/// Press and release come from the pointer that went down on the button (a release outside the
/// button is still its release, so a held latch always clears); a click is a release over the
/// button that was pressed. While held the node's image is tinted by `pressedTint`. A button
/// that is not `interactable` still blocks pointers but calls nothing.
///   { "type": "Button", "target": "/Yard/TruckCrane",
///     "onPress": "CraneController.kolukaldir", "onRelease": "CraneController.kolkaldirdur" }
///   { "type": "Button", "target": "/Menu", "onClick": "MenuManager.Back_btn", "onClickArg": "Play" }
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/UiEvent.h"

namespace ly {

class Node;
class TypeRegistry;

class Button : public Component {
public:
    bool interactable = true;
    Ref<Node> target;          ///< where the bound operations live; empty: this node
    std::string onPress;       ///< "Type.method" called when a pointer goes down on the button
    std::string onPressArg;
    std::string onRelease;     ///< called when that pointer goes up
    std::string onReleaseArg;
    std::string onClick;       ///< called when it goes up over the button
    std::string onClickArg;
    Color32 pressedTint{200, 200, 200, 255}; ///< multiplies the node's image while held

    /// Code listeners, called after the data bindings.
    UiEvent<> pressed, released, clicked;

    bool isHeld() const { return holders_ > 0; }

    static void registerType(TypeRegistry& r);
    void onPointerPress(const PointerEvent& e) override;
    void onPointerRelease(const PointerEvent& e) override;
    void onDisable() override;

private:
    int holders_ = 0; // pointers holding the button
    bool held_ = false;
};

} // namespace ly
