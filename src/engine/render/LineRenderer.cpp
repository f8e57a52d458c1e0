/*
 * Registers the line's points, widths and space flag, then the fields registerCommon adds.
 */
#include "platform/LineRenderer.h"

namespace ly {

void LineRenderer::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, LineRenderer);
    b LY_FIELD(positions)
        LY_FIELDS(startWidth, endWidth, widthMultiplier, useWorldSpace);
    registerCommon(b);
}

} // namespace ly
