#pragma once
/// The level end: an object tagged "win" entering its trigger shows the success panel, whose
/// buttons record stars and completion in the level profile and go on to the level list, or
/// replay, or leave for other scenes; a few settings buttons ride along.
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class Node;
class TypeRegistry;

class win : public Behaviour {
public:
    bool completeLevel = false; ///< Execute marks the current level completed
    int starsCount = 0;         ///< Execute awards stars 1 .. starsCount
    Ref<Node> playerkapat;      ///< held for the scene
    Ref<Node> levelbasarili;    ///< the level-success panel

    void Execute();
    void levelatla();
    void tekrargame();
    void levelsec();
    void home();
    void birstart();
    void serbest();
    void sayacsil();
    void yuksek();
    void orta();
    void dusuk();
    void rateus();
    void moreoyun();
    void ciks();

    void onTriggerEnter(Collider& other) override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
