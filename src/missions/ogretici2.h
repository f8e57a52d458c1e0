#pragma once
/// A tutorial goal: a load tagged "kargo" reaching this trigger shows the animated panel and,
/// a quarter of a second later, the success panel, hiding the on-screen buttons.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace ly {

class Node;
class TypeRegistry;

class ogretici2 : public Behaviour {
public:
    Ref<Node> winpanel; ///< success panel
    Ref<Node> panel;    ///< animated panel with the state "panel"
    Ref<Node> butonlar; ///< the on-screen buttons

    Sequence elac();

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    static void registerType(TypeRegistry& r);

private:
    int entries_ = 0; // each entry runs its own sequence
};

} // namespace ly
