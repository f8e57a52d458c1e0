/*
 * Picks a renderer's colour: its own once set, else the material's, else light grey.
 */
#include "platform/Renderer.h"

namespace ly {

Color Renderer::color() const {
    if (hasOwnColor_) return ownColor_;
    if (auto* m = material.get()) return m->color;
    return {0.8f, 0.8f, 0.8f, 1};
}

void Renderer::setColor(Color c) {
    ownColor_ = c;
    hasOwnColor_ = true;
}

} // namespace ly
