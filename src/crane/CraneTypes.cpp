/*
 * Gathers the registration of the crane's component types, and of KeyController with them, into
 * one call. Each type describes its own fields in its registerType, and this function only passes
 * the registry along.
 */
#include "crane/CraneTypes.h"

#include "crane/BoomReaction.h"
#include "crane/CraneController.h"
#include "crane/DetachButton.h"
#include "crane/HookCrane.h"
#include "crane/InfoPanelCrane.h"
#include "crane/LoadMomentIndicator.h"
#include "crane/Props.h"
#include "platform/KeyController.h"
#include "platform/Reflect.h"

namespace ly {

void registerCraneTypes(TypeRegistry& r) {
    KeyController::registerType(r);
    InfoPanelCrane::registerType(r);
    HookCrane::registerType(r);
    CraneController::registerType(r);
    Props::registerType(r);
    LoadMomentIndicator::registerType(r);
    BoomReaction::registerType(r);
    DetachButton::registerType(r);
}

} // namespace ly
