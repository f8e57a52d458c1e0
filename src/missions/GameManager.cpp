/*
 * Counts delivered loads, shows the result panel and controls the level through the global time
 * scale and scene loads. Creation publishes the instance, ties both toggles to their stored
 * settings and starts time. Ending or pausing sets the scale to 0, and resuming or leaving sets it
 * back to 1. Labels and panel are optional at run time: each is tested before use, and the count
 * goes on without them.
 */
#include "missions/GameManager.h"

#include <cstdint>

#include "missions/StoredToggles.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/SceneFlow.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ly {

SharedInstance<GameManager> GameManager::Instance;

void GameManager::onCreate() {
    Instance.set(this);
    StoredToggles::attach(chkSoundT.get(), this, StoredToggles::kSounds,
                          [this](bool on) { ToggleSound(on); });
    StoredToggles::attach(chkMusicT.get(), this, StoredToggles::kMusic,
                          [this](bool on) { ToggleMusic(on); });
    Time::setTimeScale(1); // a level starts running, whatever the last scene left
}

void GameManager::AddCargo() {
    ++CollectedCargo;
    if (Text* t = cargo.get()) t->text = std::to_string(CollectedCargo);
}

// The count times the rate is what the panel shows: 12 loads at 10 give 120. The multiplication is
// done unsigned because signed overflow is undefined in C++.
void GameManager::GameOver() {
    if (Text* t = txtCollected.get()) t->text = std::to_string(CollectedCargo);
    // A 32-bit product, as the panel has always shown it (wraps rather than widens).
    int32_t money = int32_t(uint32_t(CollectedCargo) * uint32_t(moneyForOneCargo));
    if (Text* t = txtMoney.get()) t->text = std::to_string(money);
    if (Node* p = panelGameOver.get()) p->setActive(true);
    Time::setTimeScale(0);
}

// Unlike GameOver, this only freezes time; it fills no text and opens no panel.
void GameManager::GameWin() { Time::setTimeScale(0); }
void GameManager::Pause() { Time::setTimeScale(0); }
void GameManager::Unpause() { Time::setTimeScale(1); }

// Time may still stand at 0 from Pause or GameOver, so it is released before the load.
void GameManager::Restart() {
    Time::setTimeScale(1);
    SceneFlow::load(SceneFlow::activeIndex());
}

// Scene 0 is loaded by index. The scale is restored here because MenuManager does not touch it.
void GameManager::BackToMenu() {
    Time::setTimeScale(1);
    SceneFlow::load(0);
}

void GameManager::QuitGame() { SceneFlow::quit(); }
void GameManager::ToggleSound(bool on) { StoredToggles::store(StoredToggles::kSounds, on); }
void GameManager::ToggleMusic(bool on) { StoredToggles::store(StoredToggles::kMusic, on); }

void GameManager::registerType(TypeRegistry& r) {
    LY_TYPE(r, GameManager)
        LY_FIELDS(panelGameOver, txtCollected, txtMoney, cargo)
        LY_FIELD(moneyForOneCargo).range(0, 1e6)
        LY_FIELD(CollectedCargo)
        LY_FIELDS(chkSoundT, chkMusicT)
        LY_METHODS(AddCargo, GameOver, GameWin, Pause, Unpause, Restart, BackToMenu, QuitGame,
                   ToggleSound, ToggleMusic);
}

} // namespace ly
