#pragma once
/// Scene changes for buttons of placeholder screens: a button bound to "SceneSwitch.load"
/// with the scene's name as its argument loads it after the frame; "SceneSwitch.quit" ends.
///   { "type": "SceneSwitch" }
///   { "type": "Button", "onClick": "SceneSwitch.load", "onClickArg": "crane_yard" }
#include <string>

#include "platform/Component.h"

namespace ly {

class TypeRegistry;

class SceneSwitch : public Component {
public:
    void load(std::string sceneName);
    void quit();
    static void registerType(TypeRegistry& r);
};

} // namespace ly
