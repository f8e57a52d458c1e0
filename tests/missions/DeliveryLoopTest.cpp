// The forklift delivery loop: pick-up counting, the finish target shown once, the forks-out
// hold and its restart, the timed mode's bonus, one count per delivery, the arrow that keeps
// showing the way, and levels that cannot work reported when they load.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "missions/GameManager.h"
#include "missions/SpawnCargoRandom.h"
#include "missions/StartTimerDown.h"
#include "missions/TimerScript.h"
#include "missions/arrowDirection.h"
#include "missions/cargoFinish.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "support/Headless.h"
#include "vehicles/Probe.h"

namespace ly::test {
namespace {

constexpr float kStep = 0.02f; // one physics step per frame

// Two spawn points far apart, one load template, the finish target with its zone, the arrow, the
// level's manager and countdown, and a kinematic "fork" the test moves about. Nothing falls:
// the load template's body rests on a floor.
nlohmann::json deliveryScene(nlohmann::json spawn = nlohmann::json::object()) {
    // Entries in `spawn` overwrite the spawner's defaults key by key. A null value is stored as
    // null and does not remove the key, so a test that wants a key absent has to erase it itself.
    nlohmann::json spawner = {{"type", "SpawnCargoRandom"},
                              {"spawnPoints", {"/Points/P0", "/Points/P1"}},
                              {"cargoPrefabs", {"prefabs/forklift/pallet_crate.json"}},
                              {"finishPrefabs", "/Target"}};
    spawner.update(spawn);
    // LevelsThatCannotDeliverAreLoadErrors reaches the spawner as objects[3], so new objects
    // belong after "Delivery". The arrow starts out aimed at the floor, so finding it on the
    // target or a load proves that the code re-aimed it.
    return {{"settings", {{"physics", {{"fixedStep", kStep}}}}},
            {"objects",
             {{{"name", "Floor"}, {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}, {"center", {0, -0.5, 0}}}}}},
              {{"name", "Points"}, {"children", {{{"name", "P0"}, {"position", {-20, 0.02, 0}}},
                                                  {{"name", "P1"}, {"position", {20, 0.02, 0}}}}}},
              {{"name", "Target"}, {"tag", "Finish"},
               {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {3, 2, 3}}, {"center", {0, 1, 0}}},
                               {{"type", "targetChangeColor"}, {"_rend", {"/Target/Pad"}}}}},
               {"children", {{{"name", "Pad"}, {"components", {{{"type", "MeshRenderer"}}}}},
                             {{"name", "Zone"}, {"components", {{{"type", "BoxCollider"}, {"isTrigger", true},
                                                                 {"size", {2.4, 1.6, 2.4}}, {"center", {0, 0.8, 0}}},
                                                                {{"type", "cargoFinish"}}}}}}}},
              {{"name", "Delivery"}, {"components", {spawner}}},
              {{"name", "Arrow"}, {"position", {0, 3, 0}}, {"components", {{{"type", "arrowDirection"}, {"target", "/Floor"}}}}},
              {{"name", "Manager"}, {"components", {{{"type", "GameManager"}}}}},
              {{"name", "Timer"}, {"components", {{{"type", "TimerScript"}, {"TimerValue", 75}, {"_gamemanager", "/Manager"}}}}},
              {{"name", "Fork"}, {"tag", "ForkPlatform"}, {"position", {0, 50, 0}},
               {"components", {{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}},
                               {{"type", "BoxCollider"}, {"size", {0.3, 0.05, 1}}}}}}}}};
}

// Wraps a running level. The game mode is written before the scene loads, so that components
// starting up find it, and two frames are run because the first comes before any physics step.
struct Level {
    explicit Level(bool timed = false, nlohmann::json spawn = nlohmann::json::object())
        : g(HeadlessOptions{}) {
        if (timed) Settings::setString("GameMode", "TimeMode");
        g.load(deliveryScene(std::move(spawn)));
        g.frames(2, kStep);
    }
    // Looks the load up by tag on each call, so after a delivery it returns the new one. Keep the
    // pointer, as `first` does below, to tell the old load from the new.
    Node* load() { return World::findWithTag("Cargo"); }
    Node* target() { return g.find("/Target"); }
    Node* fork() { return g.find("/Fork"); }
    cargoFinish* zone() { return g.get<cargoFinish>("/Target/Zone"); }
    arrowDirection* arrow() { return g.get<arrowDirection>("/Arrow"); }
    GameManager* manager() { return g.get<GameManager>("/Manager"); }
    TimerScript* timer() { return g.get<TimerScript>("/Timer"); }
    // The fork under the current load (inside its pick-up trigger), or away from everything.
    void forkTo(Vec3 p, int frames = 3) {
        // Moving the fork is not enough by itself: trigger entries and exits are noticed while
        // frames run, so a check made straight after setPosition would still see the old state.
        fork()->setPosition(p);
        g.frames(frames, kStep);
    }
    void forkUnderLoad() { forkTo(load()->position() + Vec3(0, 0.06, 0)); }
    void forkAway(int frames = 3) { forkTo({0, 50, 0}, frames); }
    // Sets the load down in the zone: placed there by hand, as a fork would leave it.
    void loadIntoZone() {
        load()->setPosition(target()->position());
        g.frames(3, kStep);
    }
    HeadlessGame g;
};

TEST(Delivery, PickUpShowsTheTargetOnceAndPointsTheArrow) {
    // Has to come before Level, because the load is already placed while the level starts.
    Random::seed(1); // draws that put the load and the target on different points
    Level l;
    ASSERT_NE(l.load(), nullptr) << "a load waits from the start";
    EXPECT_FALSE(l.target()->activeSelf()) << "no target until the first pick-up";
    Vec3 loadAt = l.load()->position();
    l.forkUnderLoad();
    EXPECT_EQ(StartTimerDown::count, 1);
    EXPECT_TRUE(l.target()->activeSelf());
    // The spawn points are 40 apart, so any distance over 1 means the other point. If the random
    // draws ever change, this stops the test here and a new seed has to be picked.
    ASSERT_GT(distance(l.target()->position(), loadAt), 1.0f) << "two points: the target went to the other";
    EXPECT_TRUE(l.arrow()->isFinish);
    EXPECT_EQ(l.arrow()->target.get(), l.target()) << "the arrow looks up the target by its tag";
    l.forkAway();
    EXPECT_FALSE(l.arrow()->isFinish);
    Vec3 targetAt = l.target()->position();
    // The fork had to leave first, since a pick-up is counted on entering the load's trigger. The
    // count goes on to 2, but only the first pick-up places the target.
    l.forkUnderLoad(); // lifted a second time before delivering
    EXPECT_EQ(StartTimerDown::count, 2);
    EXPECT_EQ(l.target()->position(), targetAt) << "shown once, not moved";
    // The timer's node is switched off and not removed, so its component can still be fetched and
    // asked.
    EXPECT_FALSE(l.timer()->node().activeSelf()) << "untimed: the countdown is off";
}

TEST(Delivery, CountsOnlyOnceTheForksHaveBackedOutAndHeldTwoSeconds) {
    Level l;
    l.forkUnderLoad();
    Node* first = l.load();
    l.loadIntoZone();
    auto* pad = l.g.get<Renderer>("/Target/Pad");
    EXPECT_EQ(pad->color(), (Color{0, 1, 0, 1})) << "green with a load inside";
    // 2.4 s is longer than the 2 s hold, so a hold that ran with the forks still inside would
    // already have counted here.
    l.forkTo(l.target()->position() + Vec3(0, 0.3, 0), 120); // forks stay in the zone for 2.4 s
    EXPECT_TRUE(fieldOf<bool>(l.zone(), "isCargo"));
    EXPECT_EQ(l.manager()->CollectedCargo, 0) << "forks still in the zone: no delivery";
    l.forkAway(1); // forks out: the hold starts
    EXPECT_TRUE(fieldOf<bool>(l.zone(), "isForklift"));
    // With the step in forkAway this makes 61 steps, or 1.22 s, so about 0.78 s of the hold is
    // left when the forks go back in.
    l.g.frames(60, kStep); // 1.2 s
    EXPECT_EQ(l.manager()->CollectedCargo, 0);
    // Forks in and out again: the hold starts over from its full length.
    l.forkTo(l.target()->position() + Vec3(0, 0.3, 0), 1);
    l.forkAway(1);
    // One step has already been taken from the restarted hold: 2 - 0.02 = 1.98. A hold that
    // carried on from before would stand below 0.8.
    EXPECT_NEAR(l.zone()->timeDown, 2.0f - kStep, 1e-4);
    // Brings the hold to 100 steps, exactly 2 s on paper, with the delivery not yet counted. The
    // three frames after it leave room for rounding and for the step that ends the hold.
    l.g.frames(99, kStep);
    EXPECT_EQ(l.manager()->CollectedCargo, 0);
    l.g.frames(3, kStep);
    EXPECT_EQ(l.manager()->CollectedCargo, 1);
    // Back to zero, so the next load's first lift counts as a first pick-up again.
    EXPECT_EQ(StartTimerDown::count, 0);
    EXPECT_FALSE(l.target()->activeSelf()) << "the target is hidden after a delivery";
    EXPECT_EQ(pad->color(), (Color{0, 0, 1, 1})) << "and back to its empty colour";
    ASSERT_NE(l.load(), nullptr);
    // Compares addresses only. The old load has been removed, so `first` must not be dereferenced
    // from here on.
    EXPECT_NE(l.load(), first) << "the delivered load is gone, a new one waits";
    EXPECT_FLOAT_EQ(l.zone()->timeDown, 2);
    EXPECT_EQ(l.arrow()->target.get(), l.load()) << "the arrow shows the new load";
    // Longer than a full hold, so a zone that kept counting with nothing inside would show a
    // second delivery.
    l.g.frames(120, kStep);
    EXPECT_EQ(l.manager()->CollectedCargo, 1) << "one count per delivery";
}

TEST(Delivery, TimedModeBonusAndTheCountdownStoppedUntilTheNextPickUp) {
    Level l(true);
    ASSERT_TRUE(l.timer()->node().activeSelf());
    EXPECT_FALSE(l.timer()->TimedMode) << "armed: waits for the first pick-up";
    l.forkUnderLoad();
    EXPECT_TRUE(l.timer()->TimedMode);
    l.timer()->TimerValue = 12.5f;
    // Called directly, which skips the forks-out hold and leaves just the effect of a delivery on
    // the countdown: 12.5 + 30 = 42.5.
    l.zone()->CargoHere();
    EXPECT_FLOAT_EQ(l.timer()->TimerValue, 42.5f);
    EXPECT_FALSE(l.timer()->TimedMode);
    // 0.6 s of frames would bring a running countdown down to about 41.9.
    l.g.frames(30, kStep);
    EXPECT_FLOAT_EQ(l.timer()->TimerValue, 42.5f) << "stands still until the next pick-up";
    // Settings are static and Level writes the mode only when timed, so the test puts it back for
    // those that follow.
    Settings::setString("GameMode", "");
}

TEST(Delivery, LevelStartClearsPickUpsLeftByTheLastLevel) {
    // The counter is static and outlives a level. Left at 5, the next lift would be the sixth and
    // not the first, and the target would stay hidden.
    StartTimerDown::count = 5;
    Level l;
    EXPECT_EQ(StartTimerDown::count, 0);
    l.forkUnderLoad();
    EXPECT_TRUE(l.target()->activeSelf()) << "the first pick-up of the level shows the target";
}

TEST(Delivery, LevelsThatCannotDeliverAreLoadErrors) {
    struct Case { const char* what; nlohmann::json spawn; const char* expected; };
    const Case cases[] = {
        {"no spawn points", {{"spawnPoints", nlohmann::json::array()}}, "spawnPoints: needs at least one spawn point"},
        {"no templates", {{"cargoPrefabs", nlohmann::json::array()}}, "cargoPrefabs: needs at least one load template"},
        {"no finish target", {{"finishPrefabs", nullptr}}, "finishPrefabs: needs the level's finish target"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessGame g;
        auto doc = deliveryScene(c.spawn);
        // Covers the key being absent altogether: the merge above left it in place with a null
        // value.
        if (c.spawn.contains("finishPrefabs")) doc["objects"][3]["components"][0].erase("finishPrefabs");
        std::vector<std::string> errors;
        EXPECT_FALSE(g.engine().loadSceneJson(doc, "bad", &errors, "bad.json"));
        // Exactly one error shows that the rest of the scene is valid and the fault is reported
        // once. It also guards the errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

TEST(Delivery, ASpawnerWithoutPlacesLogsAndPlacesNothing) {
    Level l;
    auto* s = l.g.get<SpawnCargoRandom>("/Delivery");
    // Emptied after loading, because a scene with no spawn points is refused at load. Each of the
    // two calls then has to log its own line, which makes the 2 expected below.
    s->spawnPoints.clear();
    s->spawnCargo();
    s->spawnFinish();
    l.g.frames(1, kStep);
    const auto& log = l.g.engine().logLines();
    int reports = 0;
    for (const auto& line : log) reports += line.find("without spawn points") != std::string::npos;
    EXPECT_EQ(reports, 2);
}

} // namespace
} // namespace ly::test
