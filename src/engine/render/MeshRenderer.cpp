#include "platform/MeshRenderer.h"

namespace ly {

void MeshRenderer::registerType(TypeRegistry& r) {
    auto b = r.add<MeshRenderer>("MeshRenderer");
    b.field("mesh", &MeshRenderer::mesh);
    registerCommon(b);
}

} // namespace ly
