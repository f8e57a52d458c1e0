// The timed mode's countdown, the whole-second level limit, the transition countdown and the
// tutorial waits, on game time.
#include "missions/MissionFixture.h"

#include "missions/GameManager.h"
#include "missions/TimerScript.h"
#include "missions/counters.h"
#include "platform/SceneFlow.h"

namespace ly::missiontest {
namespace {

// Each test loads a small scene of named nodes, steps it by whole frames and reads the result from
// texts, active flags, the scene name or the log. Durations become frame counts through
// int(seconds / kDt), so 10 s is 160 frames. Several tests set the time scale to 0 and keep
// stepping, which shows that a wait follows scaled time and not the number of frames.
constexpr float kDt = 1.0f / 16; // exact in binary, so seconds add up without drift

json countdownScene(float start) {
    return scene({node("Manager", {}, {comp("GameManager", {{"panelGameOver", "/Over"}})}),
                  marker("Over"),
                  node("Clock", {}, {comp("TimerScript", {{"TimerValue", start}, {"txtTimer", "/ClockText"},
                                                          {"_gamemanager", "/Manager"}})}),
                  textNode("ClockText")});
}

// The mode is set before the scene loads, and the clock then waits with its starting value on
// display until TimedMode is switched on.
TEST_F(MissionTest, TimedCountdownShowsTwoDecimalsAFrameLateAndEndsTheLevelAtZero) {
    Settings::setString("GameMode", "TimeMode");
    game.load(countdownScene(75));
    game.frames(3, kDt);
    EXPECT_EQ(text("/ClockText"), "75.00"); // armed: no pick-up yet
    TimerScript* t = TimerScript::Instance;
    ASSERT_NE(t, nullptr);
    // Less than one frame's worth, so a single step crosses zero: 0.01 - 0.0625 = -0.0525.
    t->TimerValue = 0.01f;
    t->TimedMode = true;
    game.frames(1, kDt);
    // The step went below zero: held at 0 and the game is over in this frame; the display still
    // shows the value from before the step.
    EXPECT_EQ(t->TimerValue, 0);
    EXPECT_TRUE(active("/Over"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(text("/ClockText"), "0.01");
    // Time is frozen by now, yet the text still catches up with the held value.
    game.frames(1, kDt);
    EXPECT_EQ(text("/ClockText"), "0.00");
    EXPECT_TRUE(t->TimedMode);
}

TEST_F(MissionTest, CountdownSwitchesItselfOffOutsideTheTimedMode) {
    // The last mode differs from TimeMode only in case, so the comparison must be case-sensitive.
    for (const char* mode : {"", "Career", "timemode"}) {
        Settings::setString("GameMode", mode);
        game.load(countdownScene(75));
        game.frames(5, kDt);
        EXPECT_FALSE(active("/Clock")) << mode;
        EXPECT_EQ(text("/ClockText"), "") << mode; // never written
        EXPECT_FALSE(active("/Over"));
    }
}

TEST_F(MissionTest, LevelTimeLimitReachesZeroThenGoesBelow) {
    game.load(scene({node("Limit", {}, {comp("timer", {{"countdown", "/Seconds"}, {"finishmenu", "/Finish"},
                                                      {"kontroller", "/Controls"}})}),
                     textNode("Seconds"), marker("Finish"), marker("Controls", true)}));
    game.frames(1, kDt);
    EXPECT_EQ(text("/Seconds"), "60");
    EXPECT_FALSE(active("/Finish"));
    // 952 frames, 953 with the one above, make 59.5625 s. Reading near the half second keeps a
    // shift of one frame from changing the whole number shown.
    game.frames(int(59.5f / kDt), kDt);
    EXPECT_EQ(text("/Seconds"), "1");
    EXPECT_TRUE(active("/Controls"));
    game.frames(int(1 / kDt), kDt); // 60.5 s
    EXPECT_EQ(text("/Seconds"), "0");
    EXPECT_TRUE(active("/Finish"));
    EXPECT_FALSE(active("/Controls"));
    game.frames(int(1 / kDt), kDt); // 61.5 s
    EXPECT_EQ(text("/Seconds"), "-1");
    Time::setTimeScale(0);
    // 2.5 s of frames, enough to move the number if the limit ignored the time scale.
    game.frames(40, kDt);
    EXPECT_EQ(text("/Seconds"), "-1");
}

// The probe sits on the same node as the countdown, which is where the message ReklamAc looks for
// a receiver.
json transitionScene(bool withReceiver) {
    json comps = json::array({comp("sayac", {{"text", "/Seconds"}})});
    if (withReceiver) comps.push_back(comp("AdvertProbe"));
    return scene({node("Countdown", {}, comps), textNode("Seconds")});
}

TEST_F(MissionTest, TransitionCountsThreeTwoOneZeroThenOpensTheLevelListAndAsksForTheAdvert) {
    game.load(transitionScene(true), "Gecis");
    std::vector<std::string> shown;
    AdvertProbe* ads = game.get<AdvertProbe>("/Countdown");
    int frames = 0;
    // The cap of 200 frames, 12.5 s, ends the loop if the scene does not change.
    while (SceneFlow::activeName() == "Gecis" && frames < 200) {
        game.frames(1, kDt);
        ++frames;
        // Leave before reading the text and the probe, which belong to the scene just left.
        if (SceneFlow::activeName() != "Gecis") break;
        std::string t = text("/Seconds");
        // Only changes are recorded, so a number held for many frames counts once.
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        ASSERT_TRUE(ads->received.empty()); // asked for only when the countdown ends
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    // 48 frames are exactly 3 s, and the scene changes on the frame after.
    EXPECT_EQ(frames, 49); // just over three seconds
    EXPECT_EQ(SceneFlow::activeName(), "Level Selects");
}

TEST_F(MissionTest, TransitionHoldsWhileTimeIsFrozenAndCopesWithoutAReceiver) {
    game.load(transitionScene(false), "Gecis");
    Time::setTimeScale(0);
    // 7.5 s of frames, more than twice what the countdown needs when time runs.
    game.frames(120, kDt);
    EXPECT_EQ(SceneFlow::activeName(), "Gecis");
    EXPECT_EQ(text("/Seconds"), "3");
    Time::setTimeScale(1);
    game.frames(60, kDt);
    EXPECT_EQ(SceneFlow::activeName(), "Level Selects");
    // A missing receiver costs one log line and does not stop the scene change.
    EXPECT_EQ(logged("sayac: no component on /Countdown receives \"ReklamAc\""), 1);
}

TEST_F(MissionTest, RepeatingTimerLogsAboutOnceASecond) {
    game.load(scene({node("Tick", {}, {comp("counters")})}));
    game.frames(int(10 / kDt), kDt);
    int n = logged("Timer is done");
    // The range leaves room for the tenth tick to fall just past the last frame.
    EXPECT_GE(n, 9);
    EXPECT_LE(n, 10);
}

TEST_F(MissionTest, TutorialHintGoesAfterItsWaitUnlessTimeIsFrozen) {
    json tutorial = scene({node("Tutorial", {}, {comp("ogretici", {{"ogreticitxt", "/Hint"}, {"panel", "/Panel"},
                                                                   {"winpanel", "/Win"}})}),
                           marker("Hint", true), marker("Panel"), marker("Win")});
    game.load(tutorial);
    Time::setTimeScale(0);
    game.frames(int(5 / kDt), kDt);
    EXPECT_TRUE(active("/Hint"));
    Time::setTimeScale(1);
    game.frames(int(3.5f / kDt), kDt);
    EXPECT_FALSE(active("/Hint"));
    EXPECT_EQ(logged("Analytics event: OgreticiEkran"), 1);
    // Called by name, this opens the panel at once and starts the wait for the win panel, which
    // must last more than 32 frames and at most 40.
    invokeMethod(game.find("/Tutorial")->component(0), "ogretici1");
    EXPECT_TRUE(active("/Panel"));
    game.frames(int(2 / kDt), kDt);
    EXPECT_FALSE(active("/Win"));
    game.frames(int(0.5f / kDt), kDt);
    EXPECT_TRUE(active("/Win"));
}

} // namespace
} // namespace ly::missiontest
