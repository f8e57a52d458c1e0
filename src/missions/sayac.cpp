/*
 * Counts frame time down and, at the first value below zero, requests the level list and then
 * sends "ReklamAc" to its own node. The node's components are searched for that method first; if
 * none has it, a log line is written once instead.
 */
#include "missions/sayac.h"

#include "missions/SceneNames.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/SceneFlow.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace ly {

namespace {
// Whether any component of the node answers the operation.
bool hasReceiver(const Node& n, std::string_view method) {
    // A component without type information is passed over, and one match is enough.
    for (size_t i = 0; i < n.componentCount(); ++i)
        if (const TypeInfo* t = n.component(i)->type(); t && t->findMethod(method)) return true;
    return false;
}
} // namespace

void sayac::onFrame() {
    timeLeft -= Time::deltaTime();
    if (Text* t = text.get()) t->text = std::to_string(roundToInt(timeLeft));
    // The text is rounded, so with 0.4 s left it already reads 0 while the countdown still runs.
    if (timeLeft >= 0) return;
    timeLeft = 100; // cannot fire again before the scene changes
    // Hidden because a later frame would otherwise show the refilled value of about 100.
    if (Text* t = text.get()) t->setEnabled(false);
    SceneFlow::load(SceneNames::kLevelSelect);
    MethodArg show;
    show.kind = MethodArg::Kind::Bool;
    show.flag = true;
    if (hasReceiver(node(), "ReklamAc")) World::sendMessage(node(), "ReklamAc", show);
    else if (!receiverMissingLogged_) {
        receiverMissingLogged_ = true;
        Log::line("sayac: no component on " + node().path() + " receives \"ReklamAc\"");
    }
}

void sayac::registerType(TypeRegistry& r) {
    LY_TYPE(r, sayac)
        LY_FIELD(timeLeft).unit("s")
        LY_FIELDS(text, loading, butons);
}

} // namespace ly
