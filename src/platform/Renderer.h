#pragma once
/// What every visible component shares (meshes and line strips): a shared material, the
/// renderer's own colour and shadow casting. The component's enabled flag shows or hides it.
///
/// Own colour: setColor() gives this renderer a colour of its own that replaces the material's
/// base colour for it alone; the shared material and every other renderer using it are
/// untouched (a finish target turning green). Texture and emission still come from the material.
#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Reflect.h"

namespace ly {

class Renderer : public Component {
public:
    Asset<Material> material;  ///< shared material; empty: plain light grey
    bool castShadows = true;   ///< drawn into the sun's shadow map

    /// The colour this renderer shows: its own colour once set, else the material's colour.
    Color color() const;
    /// Gives this renderer its own colour; nothing else changes.
    void setColor(Color c);
    /// Drops the own colour; the material's colour shows again.
    void clearColor() { hasOwnColor_ = false; }
    bool hasOwnColor() const { return hasOwnColor_; }

protected:
    Renderer() = default;
    /// Registers the shared fields on a concrete renderer type.
    template <class C> static void registerCommon(TypeBuilder<C>& b) {
        b.asset("material", static_cast<Asset<Material> C::*>(&Renderer::material))
            .field("castShadows", static_cast<bool C::*>(&Renderer::castShadows))
            .state("hasOwnColor", static_cast<bool C::*>(&Renderer::hasOwnColor_))
            .state("ownColor", static_cast<Color C::*>(&Renderer::ownColor_));
    }

private:
    bool hasOwnColor_ = false;
    Color ownColor_{1, 1, 1, 1};
};

} // namespace ly
