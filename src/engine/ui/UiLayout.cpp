#include "engine/ui/UiLayout.h"

#include "engine/core/BackendAccess.h"
#include "engine/ui/UiKinds.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace ly {

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

UiRect* parentRect(const UiRect& r) {
    Node* p = r.node().parent();
    return p ? UiKinds::on<UiRect>(*p) : nullptr;
}
} // namespace

UiRect* UiLayout::parentOf(const UiRect& r) { return parentRect(r); }

void UiLayout::layOut(UiRect& r, bool parentsFirst) {
    UiRect* parent = parentRect(r);
    if (parent && parentsFirst) layOut(*parent, true);
    // The parent's rectangle in the parent's space; the canvas for a top-level element.
    UiBox pb = parent ? BackendAccess::box(*parent) : UiBox{{0, 0}, canvas_};
    float parentAlpha = parent ? BackendAccess::alphaInHierarchy(*parent) : 1.0f;

    Vec2 a0 = pb.min + mul(pb.size, r.anchorMin);
    Vec2 a1 = pb.min + mul(pb.size, r.anchorMax);
    Vec2 sz = (a1 - a0) + r.size;
    Vec2 ref = a0 + mul(a1 - a0, r.pivot);
    BackendAccess::box(r) = {mul(sz, r.pivot) * -1.0f, sz};
    BackendAccess::anchorRef(r) = ref;
    BackendAccess::alphaInHierarchy(r) = parentAlpha * clamp01(r.alpha);

    // Someone moved the node since the last layout (and left `position` alone): follow it.
    // At the first layout an element without a `position` of its own stays where its node is.
    Node& n = r.node();
    Vec3 lp = n.localPosition();
    bool moved = BackendAccess::synced(r)
                     ? n.transformVersion() != BackendAccess::syncedVersion(r) &&
                           r.position == BackendAccess::syncedPosition(r)
                     : r.position == Vec2{0, 0} && (lp.x != 0 || lp.y != 0);
    if (moved) r.position = {lp.x - ref.x, lp.y - ref.y};
    Vec3 want{ref.x + r.position.x, ref.y + r.position.y, lp.z};
    if (!(want == lp)) n.setLocalPosition(want);
    BackendAccess::syncedVersion(r) = n.transformVersion();
    BackendAccess::syncedPosition(r) = r.position;
    BackendAccess::synced(r) = true;
    BackendAccess::laidFrom(r) = inputsOf(r, parent, n);
    BackendAccess::laidFromNaN(r) = BackendAccess::laidFrom(r).hasNaN();
}

} // namespace ly
