#pragma once
/// A value between `minValue` and `maxValue`, whole numbers only when `wholeNumbers`. Pressing
/// and dragging along the slider sets the value at the pointer; `setValue` sets it from code.
/// Both clamp (and round, halves to even) and fire the value change only when the value
/// changes: the data binding `onValueChanged` ("Type.method" taking a float), then the code
/// listeners. `fillRect` is stretched to the value and `handleRect` placed at it.
///   { "type": "Slider", "minValue": -1, "maxValue": 1, "wholeNumbers": true, "value": 0,
///     "direction": "BottomToTop", "handleRect": "Handle" }
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/UiEvent.h"

namespace ly {

class Node;
class UiRect;
class TypeRegistry;

class Slider : public Component {
public:
    enum class Direction : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<UiRect> fillRect;       ///< optional: anchored from the start to the value
    Ref<UiRect> handleRect;     ///< optional: anchored at the value
    Ref<Node> target;           ///< where onValueChanged lives; empty: this node
    std::string onValueChanged; ///< "Type.method" taking a float

    UiEvent<float> valueChanged;

    /// Sets the value (clamped, rounded when whole numbers); fires only when it changes.
    void setValue(float v);
    /// The value as a fraction 0..1 of the range.
    float normalizedValue() const;

    static void registerType(TypeRegistry& r);
    void onPointerPress(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    /// Places fill and handle at the value (the UI layout calls it every frame).
    void sync();

private:
    void setFromPointer(Vec2 canvasPoint);
    float constrain(float v) const;
};

} // namespace ly
