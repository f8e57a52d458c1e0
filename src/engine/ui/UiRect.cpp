/*
 * Turns a rect's fields into geometry other code can ask for: its box in its own space, its
 * corners and centre on the canvas, a hit test and its combined opacity. Moving the rect or asking
 * for its box runs UiLayout::layOut first, and the corner, centre and hit queries go through
 * localBox(), so they get that layout too.
 */
#include "platform/ui/UiRect.h"

#include <cmath>

#include "engine/ui/UiLayout.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

bool UiLayoutInputs::hasNaN() const {
    const float f[] = {anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y, pivot.x, pivot.y, position.x,
                       position.y, size.x, size.y, alpha, parentBox.min.x, parentBox.min.y,
                       parentBox.size.x, parentBox.size.y, parentAlpha};
    for (float v : f)
        if (std::isnan(v)) return true;
    return false;
}

void UiRect::registerType(TypeRegistry& r) {
    LY_TYPE(r, UiRect)
        LY_FIELDS(anchorMin, anchorMax, pivot, position, size, alpha);
}

void UiRect::setPosition(Vec2 p) {
    position = p;
    UiLayout::layOut(*this, true);
}

UiBox UiRect::localBox() {
    UiLayout::layOut(*this, true);
    return box_;
}

std::array<Vec2, 4> UiRect::worldCorners() {
    UiBox b = localBox();
    Vec2 lo = b.min, hi = b.max();
    // Opposite corners sit two places apart, which centre() relies on when it averages 0 and 2.
    const Vec2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    std::array<Vec2, 4> out;
    for (int i = 0; i < 4; ++i) {
        Vec3 w = node().transformPoint({local[i].x, local[i].y, 0});
        out[i] = {w.x, w.y};
    }
    return out;
}

Vec2 UiRect::centre() {
    auto c = worldCorners();
    return (c[0] + c[2]) * 0.5f;
}

bool UiRect::containsPoint(Vec2 p) {
    UiBox b = localBox();
    Vec3 l = node().inverseTransformPoint({p.x, p.y, 0});
    return b.contains({l.x, l.y});
}

// Each factor is clamped before multiplying: 0.5 under a parent of 2 stays 0.5. Ancestors without
// a UiRect are passed over.
float UiRect::effectiveAlpha() const {
    float a = clamp01(alpha);
    for (Node* n = node().parent(); n; n = n->parent())
        if (auto* r = n->getComponent<UiRect>()) a *= clamp01(r->alpha);
    return a;
}

} // namespace ly
