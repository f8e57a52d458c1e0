/*
 * Decides whether a graphic can be seen: it must be active and enabled, and its node's UiRect, if
 * there is one, must have an effective alpha above 0.001.
 */
#include "platform/ui/Graphic.h"

#include "platform/Node.h"
#include "platform/ui/UiRect.h"

namespace ly {

UiRect* Graphic::rect() const { return node().getComponent<UiRect>(); }

bool Graphic::shown() const {
    if (!isActiveAndEnabled()) return false;
    UiRect* r = rect();
    return !r || r->effectiveAlpha() > 0.001f;
}

} // namespace ly
