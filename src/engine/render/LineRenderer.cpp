#include "platform/LineRenderer.h"

namespace ly {

void LineRenderer::registerType(TypeRegistry& r) {
    auto b = r.add<LineRenderer>("LineRenderer");
    b.field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("widthMultiplier", &LineRenderer::widthMultiplier)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
    registerCommon(b);
}

} // namespace ly
