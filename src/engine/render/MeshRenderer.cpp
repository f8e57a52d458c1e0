/*
 * Registers the mesh field, then the fields registerCommon adds.
 */
#include "platform/MeshRenderer.h"

namespace ly {

void MeshRenderer::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, MeshRenderer);
    b LY_FIELD(mesh);
    registerCommon(b);
}

} // namespace ly
