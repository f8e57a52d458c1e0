// Component types, asset loaders and module of the renderer.
#include "engine/EngineTypes.h"
#include "engine/core/Module.h"
#include "engine/render/MaterialLoader.h"
#include "engine/render/RenderModule.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/LineRenderer.h"
#include "platform/MeshRenderer.h"
#include "platform/Reflect.h"

namespace ly {

// Component types go into the given registry, while the material loader is registered through a
// free function that does not take r.
void registerRenderTypes(TypeRegistry& r) {
    Camera::registerType(r);
    Light::registerType(r);
    MeshRenderer::registerType(r);
    LineRenderer::registerType(r);
    registerAssetLoader(Material::kAssetType, &loadMaterialAsset);
}

// Making the module opens no window; that waits until a context is first needed.
std::unique_ptr<Module> makeRenderModule(bool windowed) {
    return std::make_unique<RenderModule>(windowed);
}

} // namespace ly
