#pragma once
/// An on/off switch. A click flips it; `setIsOn` sets it. Either fires the value change only
/// when the value really changes: the data binding `onValueChanged` ("Type.method" on
/// `target`, called with the new value as its bool argument), then the code listeners.
/// `graphic` (a checkmark) is shown while on. Setting `isOn` in the data fires nothing.
///   { "type": "Toggle", "isOn": true, "graphic": "Check",
///     "target": "/Menu", "onValueChanged": "MenuManager.ToggleSound" }
/// In code:  chkSoundT->valueChanged.add(this, [this](bool on) { ToggleSound(on); });
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/UiEvent.h"

namespace ly {

class Node;
class Graphic;
class TypeRegistry;

class Toggle : public Component {
public:
    bool isOn = true;
    bool interactable = true;
    Ref<Graphic> graphic;       ///< shown while on (optional)
    Ref<Node> target;           ///< where onValueChanged lives; empty: this node
    std::string onValueChanged; ///< "Type.method" taking a bool

    UiEvent<bool> valueChanged;

    /// Sets the value; fires the value change only when it differs.
    void setIsOn(bool on);

    static void registerType(TypeRegistry& r);
    void onPointerPress(const PointerEvent& e) override;
    void onPointerRelease(const PointerEvent& e) override;
    /// Shows the graphic as the value stands (the UI layout calls it every frame).
    void sync();

private:
    bool armed_ = false; // a press landed on the toggle
};

} // namespace ly
