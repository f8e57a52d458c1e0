// The level manager and the menu: stored toggles, the game-over texts, frozen time and the scene
// changes out of it, the graphics quality steps.
#include "missions/MissionFixture.h"

#include "missions/GameManager.h"
#include "missions/MenuManager.h"
#include "missions/win.h"
#include "platform/AudioMixer.h"
#include "platform/SceneFlow.h"

namespace ly::missiontest {
namespace {

// The manager finds its panel, texts and toggles by node path, so the names below must match the
// paths in its fields. "Over" is a marker and starts inactive, which is what lets a test see the
// manager switch it on.
json managerScene(bool soundOn, bool musicOn) {
    return scene({node("Manager", {},
                       {comp("GameManager", {{"panelGameOver", "/Over"}, {"txtCollected", "/Collected"},
                                             {"txtMoney", "/Money"}, {"cargo", "/Cargo"},
                                             {"chkSoundT", "/Sound"}, {"chkMusicT", "/Music"}})}),
                  marker("Over"), textNode("Collected"), textNode("Money"), textNode("Cargo"),
                  toggleNode("Sound", soundOn), toggleNode("Music", musicOn)});
}

// Only the sound toggle varies; music is built switched on, so a test that finds it off knows the
// value came from the settings. The "End" node carries the win behaviour for the quality test.
json menuScene(bool soundOn) {
    return scene({node("Menu", {},
                       {comp("MenuManager", {{"txtGraphics", "/Quality"}, {"chkSoundT", "/Sound"},
                                             {"chkMusicT", "/Music"}})}),
                  textNode("Quality"), toggleNode("Sound", soundOn), toggleNode("Music", true),
                  node("End", {}, {comp("win")})});
}

// One start of a scene: the stored text and the scene's own toggle state go in, the toggle and the
// stored text after the first frame come out.
struct ToggleCase {
    const char* stored;  ///< "chkSounds" before the scene comes up; nullptr: absent
    bool sceneOn;        ///< the toggle as the scene sets it
    bool expectOn;
    const char* expectStored; ///< nullptr: still absent
};

// MissionTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class StoredToggle : public MissionTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(StoredToggle, ManagerAndMenuRestoreTheToggleAndWriteOnlyRealChanges) {
    const ToggleCase& c = GetParam();
    for (bool menu : {false, true}) {
        // Both screens run in one test, and a value written by the menu round must not be found by
        // the level round.
        Settings::deleteAll();
        if (c.stored) Settings::setString("chkSounds", c.stored);
        game.load(menu ? menuScene(c.sceneOn) : managerScene(c.sceneOn, true));
        game.frames(1);
        EXPECT_EQ(game.get<Toggle>("/Sound")->isOn, c.expectOn) << (menu ? "menu" : "level");
        // The fallback "absent" differs from every expected text, so a missing key fails here
        // instead of passing unnoticed.
        if (c.expectStored) EXPECT_EQ(Settings::getString("chkSounds", "absent"), c.expectStored);
        else EXPECT_FALSE(Settings::hasKey("chkSounds"));
        EXPECT_FALSE(Settings::hasKey("chkMusic")); // on in the scene, on by default: nothing written
    }
}

// With nothing stored the toggle ends up on. If the scene had it off, that is a change and "true"
// is written; if it was on already, the key stays absent. A text that is neither "true" nor
// "false", such as "maybe", leaves the scene's state alone and is not overwritten.
INSTANTIATE_TEST_SUITE_P(FirstStartAndStoredValues, StoredToggle,
                         ::testing::Values(ToggleCase{nullptr, true, true, nullptr},
                                           ToggleCase{nullptr, false, true, "true"},
                                           ToggleCase{"false", true, false, "false"},
                                           ToggleCase{"true", false, true, "true"},
                                           ToggleCase{"maybe", false, false, "maybe"},
                                           ToggleCase{"maybe", true, true, "maybe"}));

TEST_F(MissionTest, ClickingAToggleStoresItForTheOtherScreen) {
    game.load(managerScene(true, true));
    game.frames(1);
    game.get<Toggle>("/Music")->setIsOn(false);
    EXPECT_EQ(Settings::getString("chkMusic", ""), "false");
    // This scene is built with music on, so the off state below can only come from what the other
    // screen stored.
    game.load(menuScene(true));
    game.frames(1);
    EXPECT_FALSE(game.get<Toggle>("/Music")->isOn);
}

TEST_F(MissionTest, TheMenusSwitchesReallyMuteTheEffectsAndTheMusic) {
    game.loadNamed("Giris");
    game.frames(2);
    EXPECT_FALSE(Audio::effectsMuted());
    EXPECT_FALSE(Audio::musicMuted());
    game.get<Toggle>("/Menu/SettingsPanel/chkMusic")->setIsOn(false);
    game.frames(1);
    EXPECT_TRUE(Audio::musicMuted());
    // The two groups are independent: muting the music must leave the effects audible.
    EXPECT_FALSE(Audio::effectsMuted());
    // The level's panel comes up with the stored choice and mutes the same group.
    game.loadNamed("1");
    game.frames(2);
    EXPECT_FALSE(game.get<Toggle>("/PausePanel/Card/chkMusic")->isOn);
    EXPECT_TRUE(Audio::musicMuted());
    game.get<Toggle>("/PausePanel/Card/chkSound")->setIsOn(false);
    game.frames(1);
    EXPECT_TRUE(Audio::effectsMuted());
    EXPECT_EQ(Settings::getString("chkSounds", ""), "false");
}

TEST_F(MissionTest, GameOverShowsLoadsAndMoneyAndFreezesTime) {
    game.load(managerScene(true, true));
    game.frames(1);
    GameManager* g = GameManager::Instance;
    // An ASSERT, because the pointer is used on the next line.
    ASSERT_NE(g, nullptr);
    g->GameOver();
    EXPECT_EQ(text("/Collected"), "0");
    EXPECT_EQ(text("/Money"), "0");
    EXPECT_TRUE(active("/Over"));
    EXPECT_EQ(Time::timeScale(), 0);
    // Three loads make 30 below, which is 10 for each with the manager's fields left as
    // managerScene sets them.
    for (int i = 0; i < 3; ++i) g->AddCargo();
    EXPECT_EQ(text("/Cargo"), "3");
    g->GameOver();
    g->GameOver(); // the countdown calls it on every frame once time is up
    // The texts are set from the totals, not added to, so the repeated call still shows 3 and 30.
    EXPECT_EQ(text("/Collected"), "3");
    EXPECT_EQ(text("/Money"), "30");
    g->Unpause();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MissionTest, RestartMenuAndTheRKeyLeaveTheFrozenPanelWithTimeRunning) {
    game.loadNamed("1");
    game.frames(2);
    for (const char* way : {"Restart", "BackToMenu", "R"}) {
        // The BackToMenu round ends in "Giris", so the level has to be loaded again before the R
        // round; after Restart it is already the active scene.
        if (SceneFlow::activeName() != "1") game.loadNamed("1"), game.frames(2);
        GameManager::Instance->GameOver();
        ASSERT_EQ(Time::timeScale(), 0);
        if (std::string(way) == "R") {
            game.engine().input().keyDown(Key::R);
            game.frames(1);
            game.engine().input().keyUp(Key::R);
        } else {
            // The loop's strings double as method names here, so a renamed method has to be
            // renamed in the list too.
            invokeMethod(GameManager::Instance.get(), way);
            game.frames(1);
        }
        game.frames(1);
        EXPECT_EQ(SceneFlow::activeName(), std::string(way) == "BackToMenu" ? "Giris" : "1") << way;
        // Each round enters with time at 0. Were the scale carried over, the scene that follows
        // would stand still.
        EXPECT_EQ(Time::timeScale(), 1) << way;
    }
}

TEST_F(MissionTest, GraphicsQualityStepsStopAtTheEndsAndShowThePresetName) {
    game.load(menuScene(true));
    game.frames(1);
    MenuManager* m = game.get<MenuManager>("/Menu");
    const auto& names = Quality::names();
    // Taken from the list of names, so the end of the range follows the number of presets.
    int top = int(names.size()) - 1;
    EXPECT_EQ(text("/Quality"), names[Quality::level()]);
    struct Step {
        int from;
        const char* set;
        int expect;
    };
    for (Step s : {Step{top, "up", top}, Step{top - 1, "up", top}, Step{0, "down", 0},
                   Step{1, "down", 0}, Step{1, "sideways", 1}}) {
        // Setting the level directly leaves the text behind. In the step from 0 "down" the text
        // still shows the top preset, so ChangeGraphics must rewrite it even when the level does
        // not change; the unknown word "sideways" is held to the same rule.
        Quality::setLevel(s.from);
        m->ChangeGraphics(s.set);
        EXPECT_EQ(Quality::level(), s.expect) << s.set << " from " << s.from;
        EXPECT_EQ(text("/Quality"), names[s.expect]);
    }
    // The success panel's presets: high, medium, and low, which is the lowest of all.
    win* w = game.get<win>("/End");
    // These are fixed levels rather than steps: 3, then 2, then straight to 0, passing over 1.
    w->yuksek();
    EXPECT_EQ(Quality::level(), 3);
    w->orta();
    EXPECT_EQ(Quality::level(), 2);
    w->dusuk();
    EXPECT_EQ(Quality::level(), 0);
}

TEST_F(MissionTest, ModeButtonsStoreTheModeAndOpenTheSelectionScreen) {
    game.load(menuScene(true));
    game.frames(1);
    // The argument is stored unchanged under "GameMode", the same key that storeWithMode in
    // ForkliftPlayTest.cpp fills to start the yard in a given mode.
    game.get<MenuManager>("/Menu")->SwitchToSelection("TimeMode");
    game.frames(1);
    EXPECT_EQ(Settings::getString("GameMode", ""), "TimeMode");
    EXPECT_EQ(SceneFlow::activeName(), SceneFlow::nameAt(1));
}

} // namespace
} // namespace ly::missiontest
