#pragma once
/// The level list: one card per listed level of the configuration, in order, with the
/// profile's stars, completed marks and locks; a card's button loads its level.
#include <string>

#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class Node;
class Text;
class TypeRegistry;

class LevelList : public Behaviour {
public:
    Prefab card;                 ///< a level card (LevelCard and a Button on its root)
    Ref<Node> grid;              ///< the cards are laid out from its centre
    Ref<Text> mode;              ///< shows the chosen game mode (optional)
    int columns = 4;
    Vec2 spacing{260, 200};      ///< px between card centres

    /// A card's button: loads the level of that name.
    void play(std::string levelName);

    void onFirstFrame() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
