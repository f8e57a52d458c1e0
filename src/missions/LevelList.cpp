/*
 * Builds a centred grid of level cards once, on the first frame, and wires each card's button back
 * to this behaviour. Only listed levels are kept, in their configured order. Each card gets its
 * position, its content through LevelCard::show, its button target and a node name. A click then
 * comes back to play with the level's name, which loads it.
 */
#include "missions/LevelList.h"

#include "missions/LevelCard.h"

#include <algorithm>
#include <vector>

#include "platform/LevelSelection.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace ly {

void LevelList::onFirstFrame() {
    if (Text* m = mode.get())
        m->text = Settings::getString("GameMode", "") == "TimeMode" ? "Mod: Zamana Karşı"
                                                                   : "Mod: Kariyer";
    std::vector<Levels::LevelInfo> shown;
    for (auto& l : Levels::levels())
        if (l.listed) shown.push_back(l);
    // Guards the divisions below against a zero or negative column count.
    int cols = columns > 0 ? columns : 1;
    // Rounds up: 10 levels in 4 columns give (10 + 3) / 4 = 3 rows.
    int rows = (int(shown.size()) + cols - 1) / cols;
    for (size_t i = 0; i < shown.size(); ++i) {
        int c = int(i) % cols, r = int(i) / cols;
        int inRow = std::min(cols, int(shown.size()) - r * cols);
        // Centres each row on its own card count. With 10 levels, 4 columns and 260 x 200 spacing,
        // the last row holds two cards at x -130 and 130, y -200.
        Vec2 at{(c - (inRow - 1) * 0.5f) * spacing.x, ((rows - 1) * 0.5f - r) * spacing.y};
        // Made where it belongs: a card at the grid's very centre keeps the place it is made at.
        Vec2 centre = grid && grid->getComponent<UiRect>() ? grid->getComponent<UiRect>()->centre() : Vec2{};
        Node* n = World::instantiate(card, {centre.x + at.x, centre.y + at.y, 0}, {}, grid.get());
        // A failed card ends the whole list, not just this entry.
        if (!n) return;
        if (UiRect* rect = n->getComponent<UiRect>()) {
            // Both anchors sit at the parent's middle, so the position is the plain offset from
            // the centre.
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            rect->position = at;
        }
        if (LevelCard* lc = n->getComponent<LevelCard>()) lc->show(shown[i]);
        if (Button* b = n->getComponent<Button>()) {
            b->target = &node();
            // The call goes by text, so it must match the type and method names given in
            // registerType.
            b->onClick = "LevelList.play";
            b->onClickArg = shown[i].name;
            b->interactable = shown[i].unlocked;
        }
        // Named for scripted players: "Level_1", "Level_Eğitim_1".
        std::string name = "Level_" + shown[i].name;
        std::replace(name.begin(), name.end(), ' ', '_');
        n->name = name;
    }
}

void LevelList::play(std::string levelName) { Levels::load(levelName); }

void LevelList::registerType(TypeRegistry& r) {
    LY_TYPE(r, LevelList)
        LY_FIELD(card, Required)
        LY_REF(grid, Required)
        LY_FIELD(mode)
        LY_FIELD(columns).range(1, 10)
        LY_FIELD(spacing).unit("px")
        LY_METHOD(play);
}

} // namespace ly
