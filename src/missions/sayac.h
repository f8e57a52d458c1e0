#pragma once
/// The transition screen's countdown: after about 3 seconds of game time it leaves for the
/// level list and asks the interstitial advert on its own object to show ("ReklamAc").
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class Node;
class Text;
class TypeRegistry;

class sayac : public Behaviour {
public:
    float timeLeft = 3;   ///< s until the scene change
    Ref<Text> text;       ///< the seconds, rounded
    Ref<Node> loading;    ///< held for the scene
    Ref<Node> butons;     ///< held for the scene

    void onFrame() override;
    static void registerType(TypeRegistry& r);

private:
    bool receiverMissingLogged_ = false;
};

} // namespace ly
