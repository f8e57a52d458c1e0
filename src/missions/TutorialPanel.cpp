#include "missions/TutorialPanel.h"

#include "platform/Node.h"
#include "platform/ui/Animator.h"

namespace ly::TutorialPanel {

void show(Node* panel) {
    if (!panel) return;
    panel->setActive(true);
    // A state that is already playing goes on from where it is.
    if (Animator* a = panel->getComponent<Animator>()) a->play("panel");
}

} // namespace ly::TutorialPanel
