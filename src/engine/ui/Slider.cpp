/*
 * Turns pointer positions into a slider value, and the value into anchors of the fill and handle
 * rectangles. A press or drag goes through setFromPointer to setValue, which constrains the
 * number, moves the rectangles in sync and then notifies the bound operation and the valueChanged
 * listeners. The bounds may be given in either order.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "engine/ui/UiBinding.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/ui/UiRect.h"

namespace ly {

void Slider::registerType(TypeRegistry& r) {
    LY_TYPE(r, Slider)
        LY_FIELDS(minValue, maxValue, wholeNumbers, value, interactable)
        LY_ENUM(direction,
                     {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
        LY_FIELDS(fillRect, handleRect, target, onValueChanged)
        LY_METHOD(setValue)
        .validate([](Slider& s, std::vector<FieldProblem>& out) {
            UiBinding::check(s, s.target, "onValueChanged", s.onValueChanged,
                             {MethodArg::Kind::Float, MethodArg::Kind::Int, MethodArg::Kind::None},
                             out);
        });
}

float Slider::constrain(float v) const {
    float v2 = clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? roundBankers(v2) : v2;
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Swapped bounds work: from 10 to 0, a value of 7 gives (7
    // - 10) / (0 - 10) = 0.3.
    if (maxValue == minValue) return 0;
    return clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::setValue(float v) {
    float nv = constrain(v);
    // Compared after constraining, so a drag that stays on the same whole number, or beyond an
    // end, notifies nobody.
    if (nv == value) return;
    value = nv;
    // Before the callbacks, so they find the rectangles already at the new value.
    sync();
    UiBinding::callWithValue(*this, target, onValueChanged, value, false);
    valueChanged.invoke(value);
}

void Slider::sync() {
    // The field can be written without setValue, so it is constrained here too; this path sends no
    // notification.
    value = constrain(value);
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // The fill spans from the start edge to the value; the handle sits at the value.
    float lo = reversed ? 1 - t : 0, hi = reversed ? 1 : t, at = reversed ? 1 - t : t;
    // Only anchors along the slider's axis follow the value; across it they stretch from 0 to 1.
    // With t = 0.25 a reversed slider fills 0.75 to 1 and puts its handle at 0.75.
    auto set = [vertical](UiRect* r, float a, float b) {
        if (!r) return;
        r->anchorMin = vertical ? Vec2{0, a} : Vec2{a, 0};
        r->anchorMax = vertical ? Vec2{1, b} : Vec2{b, 1};
    };
    set(fillRect.get(), lo, hi);
    set(handleRect.get(), at, at);
}

void Slider::setFromPointer(Vec2 p) {
    UiRect* r = getComponent<UiRect>();
    if (!r) return;
    UiBox b = r->localBox();
    Vec3 l = node().inverseTransformPoint({p.x, p.y, 0});
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // An empty box has no position along it, and the division below needs a size above zero.
    if (b.size.x <= 0 || b.size.y <= 0) return;
    float along = vertical ? (l.y - b.min.y) / b.size.y : (l.x - b.min.x) / b.size.x;
    // A pointer beyond an end counts as that end. For a box from x = -50 with width 200, a local x
    // of 0 gives 0.25, or 0.75 when reversed.
    float t = clamp01(reversed ? 1 - along : along);
    setValue(lerpUnclamped(minValue, maxValue, t));
}

void Slider::onPointerPress(const PointerEvent& e) {
    if (interactable) setFromPointer(e.position);
}
void Slider::onPointerDrag(const PointerEvent& e) {
    if (interactable) setFromPointer(e.position);
}

} // namespace ly
