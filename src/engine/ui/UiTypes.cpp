// Component types and module of this subsystem.
#include "engine/EngineTypes.h"
#include "engine/ui/AnimatorControllerLoader.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/UiModule.h"
#include "platform/Asset.h"
#include "platform/Reflect.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/AxisButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

namespace ly {

// Lists the component types that the registry learns from this subsystem, then ties its two asset
// types to their loaders. A new UI component with its own registerType needs a line here.
void registerUiTypes(TypeRegistry& r) {
    UiRect::registerType(r);
    Image::registerType(r);
    Text::registerType(r);
    Button::registerType(r);
    Toggle::registerType(r);
    Slider::registerType(r);
    PointerHandlers::registerType(r);
    AxisButton::registerType(r);
    Animator::registerType(r);
    // The asset type constant is the key, so each loader must be paired with the type it produces.
    registerAssetLoader(Sprite::kAssetType, &SpriteLoader::load);
    registerAssetLoader(AnimatorController::kAssetType, &AnimatorControllerLoader::load);
}

// Ownership passes to the caller, which sees only the Module interface.
std::unique_ptr<Module> makeUiModule() { return std::make_unique<UiModule>(); }

} // namespace ly
