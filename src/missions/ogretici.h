#pragma once
/// The tutorial scene: a hint that goes away after a few seconds, and a step (bound to a
/// button or an animation event) that shows an animated panel and then the success panel.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace ly {

class Node;
class TypeRegistry;

class ogretici : public Behaviour {
public:
    Ref<Node> ogreticitxt; ///< the hint text
    Ref<Node> panel;       ///< animated panel with the state "panel"
    Ref<Node> winpanel;    ///< the tutorial's success panel

    void ogretici1();
    Sequence ogreticiac();
    Sequence elac();

    void onFirstFrame() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
