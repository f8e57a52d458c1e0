/*
 * Connects a component to the scene that holds its node: enabling and sequences are passed on
 * there. Without a node or scene the sequence calls do nothing, and setEnabled() just stores the
 * flag.
 */
#include "platform/Component.h"

#include "engine/core/Scene.h"
#include "platform/Node.h"
#include "platform/Reflect.h"

namespace ly {

Component::~Component() = default;

const std::string& Component::typeName() const {
    static const std::string unknown = "?";
    return type_ ? type_->name : unknown;
}

void Component::setEnabled(bool on) {
    // Setting the same value again must not notify the scene a second time.
    if (enabled_ == on) return;
    enabled_ = on;
    if (node_ && node_->scene()) node_->scene()->componentEnabledChanged(*this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy() && !destroyPending();
}

void Component::startSequence(const std::string& name, Sequence seq) {
    if (node_ && node_->scene()) node_->scene()->startSequence(*this, name, std::move(seq));
}
void Component::stopSequence(const std::string& name) {
    if (node_ && node_->scene()) node_->scene()->stopSequence(*this, name);
}
void Component::stopAllSequences() {
    if (node_ && node_->scene()) node_->scene()->stopAllSequences(*this);
}

} // namespace ly
