/*
 * Handles the main menu's buttons: panel animation, stored toggles, quality steps and the move to
 * level selection. The first frame ties the toggles to their stored settings and shows the current
 * quality name. After that each button method acts on its own, sharing state only through the
 * animator, the settings store and the quality level.
 */
#include "missions/MenuManager.h"

#include "missions/StoredToggles.h"
#include "platform/Reflect.h"
#include "platform/SceneFlow.h"
#include "platform/Settings.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ly {

void MenuManager::onFirstFrame() {
    StoredToggles::attach(chkSoundT.get(), this, StoredToggles::kSounds,
                          [this](bool on) { ToggleSound(on); });
    StoredToggles::attach(chkMusicT.get(), this, StoredToggles::kMusic,
                          [this](bool on) { ToggleMusic(on); });
    showQuality();
}

void MenuManager::PlayGame_btn() {
    if (Animator* a = MenuPanel.get()) a->setBool("Play", true);
}

void MenuManager::Settings_btn() {
    if (Animator* a = MenuPanel.get()) a->setBool("Settings", true);
}

// The button passes the name of the animator flag to clear, "Play" or "Settings", so one method
// closes either panel.
void MenuManager::Back_btn(std::string back) {
    if (Animator* a = MenuPanel.get()) a->setBool(back, false);
}

// The mode is stored before the load because the level list reads "GameMode" on its first frame.
void MenuManager::SwitchToSelection(std::string GameMode) {
    Settings::setString("GameMode", GameMode);
    SceneFlow::load(1);
}

// Steps stop at both ends: with three presets top is 2, so "up" at level 2 changes nothing. Any
// other text only refreshes the label.
void MenuManager::ChangeGraphics(std::string GraphicsSet) {
    int q = Quality::level();
    int top = int(Quality::names().size()) - 1;
    if (GraphicsSet == "up" && q < top) Quality::setLevel(q + 1);
    else if (GraphicsSet == "down" && q > 0) Quality::setLevel(q - 1);
    showQuality();
}

// The sign is tested before the cast to size_t, since a negative number would turn into a huge
// index. Out of range gives an empty name.
std::string MenuManager::GetQualityName(int qualityNo) {
    const auto& names = Quality::names();
    return qualityNo >= 0 && size_t(qualityNo) < names.size() ? names[qualityNo] : "";
}

void MenuManager::showQuality() {
    if (Text* t = txtGraphics.get()) t->text = GetQualityName(Quality::level());
}

void MenuManager::ToggleSound(bool on) { StoredToggles::store(StoredToggles::kSounds, on); }
void MenuManager::ToggleMusic(bool on) { StoredToggles::store(StoredToggles::kMusic, on); }

void MenuManager::registerType(TypeRegistry& r) {
    LY_TYPE(r, MenuManager)
        LY_FIELDS(MenuPanel, txtGraphics, chkSoundT, chkMusicT)
        LY_METHODS(PlayGame_btn, Settings_btn, Back_btn, SwitchToSelection, ChangeGraphics,
                   ToggleSound, ToggleMusic);
}

} // namespace ly
