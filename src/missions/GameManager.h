#pragma once
/// The level's manager: counts the loads delivered in this run and shows the count, ends a
/// timed level on a game-over panel with the loads and the money, freezes and resumes game
/// time (pause), restarts, goes back to the menu, and keeps the sound and music toggles.
#include "platform/Component.h"
#include "platform/Instance.h"
#include "platform/Object.h"

namespace ly {

class Node;
class Text;
class Toggle;
class TypeRegistry;

class GameManager : public Behaviour {
public:
    Ref<Node> panelGameOver;    ///< inactive until the level ends
    Ref<Text> txtCollected;     ///< game-over panel: delivered loads
    Ref<Text> txtMoney;         ///< game-over panel: money earned
    Ref<Text> cargo;            ///< in-level count of delivered loads
    int moneyForOneCargo = 10;  ///< money per delivered load
    int CollectedCargo = 0;     ///< loads delivered in this run of the level
    Ref<Toggle> chkSoundT;
    Ref<Toggle> chkMusicT;

    /// The newest manager, the level's own.
    static SharedInstance<GameManager> Instance;

    void AddCargo();
    void GameOver();
    void GameWin();
    void Pause();
    void Unpause();
    void Restart();
    void BackToMenu();
    void QuitGame();
    void ToggleSound(bool chkSound);
    void ToggleMusic(bool chkMusic);

    void onCreate() override;
    static void registerType(TypeRegistry& r);
};

} // namespace ly
