/*
 * Fills one card's texts and marks from a level record. The record is first split into a badge and
 * a title, then each part is written to its widget if that widget is set.
 */
#include "missions/LevelCard.h"

#include <algorithm>
#include <string>

#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/ui/Text.h"

namespace ly {

namespace {
// Numbered levels show their number over their title; the others the title's first word over
// the rest ("Eğitim: Vinç" as "Eğitim" over "Vinç").
std::pair<std::string, std::string> badgeAndTitle(const Levels::LevelInfo& level) {
    // A level without a title uses its name for both parts.
    const std::string& title = level.title.empty() ? level.name : level.title;
    // The empty test is needed because all_of is true for an empty range, which would make a
    // nameless level count as numbered.
    bool digits = !level.name.empty() &&
                  std::all_of(level.name.begin(), level.name.end(), [](char c) { return c >= '0' && c <= '9'; });
    size_t space = title.find(' ');
    // A title without a space cannot be split, so it too goes under the level's name.
    if (digits || space == std::string::npos) return {level.name, title};
    std::string word = title.substr(0, space);
    if (word.back() == ':') word.pop_back();
    return {word, title.substr(space + 1)};
}
} // namespace

void LevelCard::show(const Levels::LevelInfo& level) {
    auto [badge, rest] = badgeAndTitle(level);
    if (Text* t = number.get()) t->text = badge;
    if (Text* t = title.get()) t->text = rest;
    if (Text* t = stars.get()) {
        std::string row;
        // Two stars give "★★☆"; values above 3 still draw three filled stars, and negative ones
        // draw none.
        for (int i = 0; i < 3; ++i) row += i < level.stars ? "★" : "☆";
        t->text = row;
    }
    // Both marks are set either way, so showing another level on the same card leaves no old mark
    // behind.
    if (Node* d = done.get()) d->setActive(level.completed);
    if (Node* l = lock.get()) l->setActive(!level.unlocked);
}

void LevelCard::registerType(TypeRegistry& r) {
    LY_TYPE(r, LevelCard)
        LY_FIELDS(number, title, stars, done, lock);
}

} // namespace ly
