#pragma once
/// The controls screen: every binding of the keyboard record by what it does, with its key;
/// click a key, press the new one (Esc keeps the old). Keys that would act together are shown
/// red and named on the status line. The player's keys are stored settings laid over every
/// bindings record as it comes up. Also the fixed keys, the gamepad layout and the language.
/// It sits on the root of its prefab, placed inactive; a host opens it with one button:
///   { "type": "Button", "target": "/Menu/ControlsPanel", "onClick": "ControlsScreen.open" }
/// Rows are children of "Pages/PAGE" named after their binding, each with a "Key" button whose
/// "Key/Text" shows the key; the data wires each "Key" to `capture` with the binding's name.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/KeyController.h"

namespace ly {

class Node;
class TypeRegistry;

class ControlsScreen : public Behaviour {
public:
    /// The words the screen composes at run time (the string tables hold them too).
    static const std::vector<std::string>& phrases();

    void open();                        ///< shows the screen on its first page
    void close();                       ///< hides it, ending a capture
    void showPage(int index);           ///< one of "Pages"' children
    void capture(std::string field);    ///< the next key pressed becomes this binding's
    void resetDefaults();               ///< forgets every stored key
    void switchLanguage();              ///< the next language of the tables

    static void registerType(TypeRegistry& r);
    void onCreate() override;
    void onFrame() override;

private:
    void reload();       // the shown record: defaults with the stored keys over them
    void refresh();      // key texts, conflict colours, status line
    void store(const std::string& field, Key k);
    std::string rowName(const std::string& field) const;
    Node* row(const std::string& field) const;

    std::unique_ptr<KeyController> keys_;
    std::string capturing_; ///< the binding waiting for a key; empty: none
    int page_ = 0;          ///< shown page (state)
};

} // namespace ly
