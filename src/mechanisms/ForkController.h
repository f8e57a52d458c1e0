#pragma once
/// The forklift's lifting gear: the fork carriage rises along the mast alone at first, and above
/// the coupling height takes the mast's movable stage with it; both are held between marker
/// nodes. Page Up / Page Down or the on-screen slider (−1 down, 0 stop, 1 up) drive it; it runs
/// every physics step.
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class Node;
class Slider;
class TypeRegistry;

class ForkController : public Behaviour {
public:
    Ref<Node> fork;            ///< the fork carriage
    Ref<Node> mast;            ///< the mast's movable stage
    Ref<Node> pos1;            ///< marker: lowest local height of carriage and stage
    Ref<Node> pos2;            ///< marker: highest local height of the carriage
    Ref<Node> mastPos;         ///< marker: the stage's top and depth; also the coupling height
    Ref<Slider> _forkSlide;    ///< up / stop / down; only −1, 0 and 1 have meaning
    float speedTranslate = 0;  ///< m/s
    bool mastMoveTrue = false; ///< the stage moves with the carriage

    /// Moves the carriage (and the coupled stage) one physics step up and/or down.
    void moveFork(bool up, bool down);

    void onPhysicsStep() override;
    static void registerType(TypeRegistry& r);

private:
    void couple();
    void holdInLimits();
};

} // namespace ly
