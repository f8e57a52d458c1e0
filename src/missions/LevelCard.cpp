#include "missions/LevelCard.h"

#include <string>

#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/ui/Text.h"

namespace ly {

void LevelCard::show(const Levels::LevelInfo& level, int index) {
    if (Text* t = number.get()) t->text = std::to_string(index);
    if (Text* t = title.get()) t->text = level.title.empty() ? level.name : level.title;
    if (Text* t = stars.get()) {
        std::string row;
        for (int i = 0; i < 3; ++i) row += i < level.stars ? "★" : "☆";
        t->text = row;
    }
    if (Node* d = done.get()) d->setActive(level.completed);
    if (Node* l = lock.get()) l->setActive(!level.unlocked);
}

void LevelCard::registerType(TypeRegistry& r) {
    LY_TYPE(r, LevelCard)
        LY_FIELDS(number, title, stars, done, lock);
}

} // namespace ly
