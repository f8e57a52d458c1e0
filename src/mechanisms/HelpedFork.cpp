/*
 * Passes both end markers and the fork's scale to the end drawing once, or nothing when fork is
 * unset.
 */
#include "mechanisms/HelpedFork.h"

#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

void HelpedFork::registerType(TypeRegistry& r) {
    LY_TYPE(r, HelpedFork)
        LY_FIELDS(platformMesh, fork, mast, startPos, endPos);
}

void HelpedFork::onFirstFrame() {
    if (fork) ends_.show(node(), platformMesh, startPos.get(), endPos.get(), fork->localScale());
}

} // namespace ly
