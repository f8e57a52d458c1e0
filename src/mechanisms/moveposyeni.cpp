/*
 * Registers the inherited slide fields under a second type name, adding none.
 */
#include "mechanisms/moveposyeni.h"

namespace ly {

void moveposyeni::registerType(TypeRegistry& r) {
    auto b = LY_TYPE(r, moveposyeni);
    registerSlideFields(b);
}

} // namespace ly
