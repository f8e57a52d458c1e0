#pragma once
/// One level in the level list: its number (or kind), title, stars, completed mark and lock.
#include "platform/Component.h"
#include "platform/LevelSelection.h"
#include "platform/Object.h"

namespace ly {

class Node;
class Text;
class TypeRegistry;

class LevelCard : public Behaviour {
public:
    Ref<Text> number;
    Ref<Text> title;
    Ref<Text> stars;  ///< filled and empty stars, three in all
    Ref<Node> done;   ///< shown when the level is completed
    Ref<Node> lock;   ///< shown over a locked level

    void show(const Levels::LevelInfo& level);
    static void registerType(TypeRegistry& r);
};

} // namespace ly
