/*
 * Shows the keyboard bindings and lets the player change them. A click names the binding through
 * capture(), onFrame() waits for the key, and store() writes it to the settings and has it applied
 * to the bindings records. reload() then builds the screen's own record from the same settings,
 * and refresh() redraws rows and status line from that record and from capturing_. While the
 * screen is shown, a change to either is therefore followed by a refresh.
 */
#include "controls/ControlsScreen.h"

#include <map>

#include "controls/BindingRules.h"
#include "platform/Language.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ly {

namespace {
const Color32 kKeyColour{43, 52, 64, 255};
const Color32 kConflictColour{168, 50, 50, 255};
const Color32 kCaptureColour{192, 138, 31, 255};
const Color32 kTabColour{43, 52, 64, 255};
const Color32 kShownTabColour{31, 111, 168, 255};
const Color32 kWarningColour{255, 180, 168, 255};
const Color32 kCalmColour{154, 166, 178, 255};
constexpr size_t kConflictsNamed = 3; // more than this would not fit the status line

// The Turkish text is itself what tr() looks up, so rewording one of these needs the same change
// in the string tables.
const char* const kPressKey = "Yeni tuşa basın:";
const char* const kEscKeeps = "Esc: eski tuş kalır";
const char* const kTogether = "Birlikte çalışan tuşlar:";
const char* const kNoConflict = "Her tuşun tek bir işi var.";
// Each pair is a language code and the name shown for it. phrases() picks the names by index, so a
// further language has to be added there too.
const char* const kLanguageNames[][2] = {{"tr", "Türkçe"}, {"en", "English"}};

std::string tr(std::string_view s) { return Language::translate(s); }

// A missing node, or one without a Text, is skipped, so a layout may leave out a row or label.
void setText(Node* n, const std::string& s) {
    if (Text* t = n ? n->getComponent<Text>() : nullptr) t->text = s;
}

// The lookup result is dereferenced untested: KeyController has to be registered before the screen
// comes up.
const TypeInfo& recordType() { return *TypeRegistry::global().find(typeid(KeyController)); }

// Keys a player may not take for a binding: the pointer's buttons click the screen itself and
// Esc ends a capture.
bool capturable(Key k) {
    return k != Key::None && k != Key::Escape && k != Key::Mouse0 && k != Key::Mouse1 &&
           k != Key::Mouse2;
}
} // namespace

const std::vector<std::string>& ControlsScreen::phrases() {
    static const std::vector<std::string> list{kPressKey, kEscKeeps, kTogether, kNoConflict,
                                               kLanguageNames[0][1], kLanguageNames[1][1]};
    return list;
}

void ControlsScreen::registerType(TypeRegistry& r) {
    LY_TYPE(r, ControlsScreen)
        LY_STATE(page_)
        LY_METHODS(open, close, showPage, capture, resetDefaults, switchLanguage);
}

void ControlsScreen::onCreate() { reload(); }

void ControlsScreen::open() {
    capturing_.clear();
    node().setActive(true);
    reload();
    showPage(0);
}

void ControlsScreen::close() {
    capturing_.clear();
    node().setActive(false);
}

// Tabs are matched to pages by number, Tab0 with the first child of "Pages". An index that fits no
// child hides every page.
void ControlsScreen::showPage(int index) {
    Node* pages = node().find("Pages");
    if (!pages) return;
    page_ = index;
    for (size_t i = 0; i < pages->childCount(); ++i) {
        pages->child(i)->setActive(int(i) == index);
        Node* tab = node().find("Tab" + std::to_string(i));
        if (Image* img = tab ? tab->getComponent<Image>() : nullptr)
            img->color = int(i) == index ? kShownTabColour : kTabColour;
    }
    refresh();
}

// An unknown or reserved name is ignored and leaves a capture already under way as it was. The key
// itself is picked up later, in onFrame().
void ControlsScreen::capture(std::string field) {
    if (!recordType().findField(field) || BindingRules::isReserved(field)) return;
    capturing_ = field;
    refresh();
}

void ControlsScreen::resetDefaults() {
    capturing_.clear();
    for (auto& f : recordType().fields)
        if (f.kind == FieldKind::Key) Settings::deleteKey(KeyController::settingKey(f.name));
    Settings::flush();
    KeyController::applyStoredBindingsEverywhere();
    reload();
}

void ControlsScreen::switchLanguage() {
    auto& codes = Language::codes();
    std::string now = Language::current();
    size_t i = 0;
    while (i < codes.size() && codes[i] != now) ++i;
    // A current code that is not in the list leaves i at the list's size, and the step still lands
    // inside: with two languages, (2 + 1) % 2 gives 1.
    Language::set(codes[(i + 1) % codes.size()]);
    Settings::flush();
    refresh();
}

void ControlsScreen::onFrame() {
    if (capturing_.empty()) return;
    if (Input::pressed(Key::Escape)) {
        capturing_.clear();
        refresh();
        return;
    }
    // If several keys go down in one frame, the lowest in the enum wins. The return after store()
    // is needed because store() empties capturing_, and a second key would be saved under an empty
    // name.
    for (size_t i = 0; i < size_t(Key::Count); ++i)
        if (capturable(Key(i)) && Input::pressed(Key(i))) {
            store(capturing_, Key(i));
            return;
        }
}

// A key already in use is accepted, and the clash then shows in red. The setting is written before
// it is applied because the records read it back from there. The capture ends before reload(), so
// the redraw shows the row in its normal colour.
void ControlsScreen::store(const std::string& field, Key k) {
    Settings::setString(KeyController::settingKey(field), Input::keyName(k));
    Settings::flush();
    KeyController::applyStoredBindingsEverywhere();
    capturing_.clear();
    reload();
}

void ControlsScreen::reload() {
    // Building a new record each time means a key whose setting was deleted leaves no trace of its
    // old value.
    keys_ = std::make_unique<KeyController>();
    keys_->applyStoredBindings();
    refresh();
}

// The first match in page order wins, so a row's name has to be unique across the pages.
Node* ControlsScreen::row(const std::string& name) const {
    Node* pages = node().find("Pages");
    for (size_t i = 0; pages && i < pages->childCount(); ++i)
        if (Node* r = pages->child(i)->find(name)) return r;
    return nullptr;
}

// Takes a binding's field name or a fixed key's use, since rows are named after either. Without a
// label the name itself is shown.
std::string ControlsScreen::rowName(const std::string& name) const {
    Node* r = row(name);
    Text* t = r && r->find("Label") ? r->find("Label")->getComponent<Text>() : nullptr;
    return t ? tr(t->text) : name;
}

void ControlsScreen::refresh() {
    if (!keys_) return;
    auto conflicts = BindingRules::conflicts(*keys_);
    std::map<std::string, bool> clashing;
    // Uses of fixed keys land in this map too, but the lookups below go by field name.
    for (auto& c : conflicts) clashing[c.first] = clashing[c.second] = true;
    for (auto& f : recordType().fields) {
        if (f.kind != FieldKind::Key) continue;
        Node* key = row(f.name) ? row(f.name)->find("Key") : nullptr;
        if (!key) continue;
        setText(key->find("Text"), BindingRules::keyLabel(*static_cast<Key*>(f.addr(keys_.get()))));
        if (Image* img = key->getComponent<Image>())
            img->color = f.name == capturing_ ? kCaptureColour
                         : clashing.count(f.name) ? kConflictColour : kKeyColour;
    }
    std::map<std::string, std::string> fixed; // use -> its keys, "W, Up"
    for (auto& k : BindingRules::fixedKeys()) {
        std::string& s = fixed[k.use];
        s += (s.empty() ? "" : ", ") + BindingRules::keyLabel(k.key);
    }
    for (auto& [use, keys] : fixed)
        if (Node* r = row(use)) setText(r->find("Key/Text"), keys);

    std::string status;
    // A running capture takes the status line over from conflicts, just as its colour wins on the
    // key's button.
    if (!capturing_.empty()) {
        status = tr(kPressKey) + " " + rowName(capturing_) + "   (" + tr(kEscKeeps) + ")";
    } else if (conflicts.empty()) {
        status = tr(kNoConflict);
    } else {
        status = tr(kTogether);
        // With five conflicts the first three are named and an ellipsis stands for the rest.
        for (size_t i = 0; i < conflicts.size() && i < kConflictsNamed; ++i)
            status += std::string(i ? ";" : "") + " " + BindingRules::keyLabel(conflicts[i].key) + ": " +
                      rowName(conflicts[i].first) + " / " + rowName(conflicts[i].second);
        if (conflicts.size() > kConflictsNamed) status += " …";
    }
    setText(node().find("Status"), status);
    if (Text* t = node().find("Status") ? node().find("Status")->getComponent<Text>() : nullptr)
        t->color = conflicts.empty() && capturing_.empty() ? kCalmColour : kWarningColour;
    std::string code = Language::current();
    for (auto& [c, name] : kLanguageNames)
        if (code == c) setText(node().find("Language/Value"), name);
}

} // namespace ly
