#pragma once
/// The main menu: its animated Play and Settings panels, the sound and music toggles, the
/// graphics quality steps with the current preset's name, and the mode buttons that store
/// "GameMode" and open the selection screen.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class Animator;
class Text;
class Toggle;
class TypeRegistry;

class MenuManager : public Behaviour {
public:
    Ref<Animator> MenuPanel; ///< bool parameters "Play" and "Settings" open the two panels
    Ref<Text> txtGraphics;   ///< name of the current quality preset
    Ref<Toggle> chkSoundT;
    Ref<Toggle> chkMusicT;

    void PlayGame_btn();
    void Settings_btn();
    void Back_btn(std::string back);
    void SwitchToSelection(std::string GameMode);
    void ChangeGraphics(std::string GraphicsSet);
    std::string GetQualityName(int qualityNo);
    void ToggleSound(bool chkSound);
    void ToggleMusic(bool chkMusic);

    void onFirstFrame() override;
    static void registerType(TypeRegistry& r);

private:
    void showQuality();
};

} // namespace ly
