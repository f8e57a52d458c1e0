#pragma once
/// A whole-second countdown for levels with a fixed time limit: once a second of game time it
/// takes one off; at zero and below it shows the finish menu and hides the level's controls.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace ly {

class Node;
class Text;
class TypeRegistry;

class timer : public Behaviour {
public:
    int timeLeft = 60;        ///< whole seconds remaining (goes on below zero)
    Ref<Text> countdown;      ///< the display
    Ref<Node> finishmenu;     ///< shown when the time is up
    Ref<Node> kontroller;     ///< the level's on-screen controls, hidden when the time is up

    /// The once-a-second sequence "LoseTime".
    Sequence LoseTime();

    void onFirstFrame() override;
    void onFrame() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
