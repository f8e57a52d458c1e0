// Drop zones: loads counted by tag into the shared count, removed or left, the quota shared by
// several zones, the trailer zone that closes after one "Cargo", and the level end.
#include "missions/MissionFixture.h"

#include "missions/kargosistem.h"
#include "missions/kargosistem1.h"
#include "missions/win.h"
#include "platform/BoxCollider.h"
#include "platform/LevelSelection.h"
#include "platform/SceneFlow.h"

namespace ly::missiontest {
namespace {

constexpr float kH = 0.02f;

// Zones made here share the same finish and task markers, so whichever zone completes the quota
// shows the same result.
json craneZone(const std::string& name, float x, int quota) {
    return zone(name, x, 0, comp("kargosistem", {{"kargosayisi", quota}, {"finish", "/Finish"}, {"gorev", "/Task"}}));
}

// One load dropped into one zone: its tag and the quota go in, and the rest is what must hold
// afterwards. `removed` tells whether the load's node is gone, `finish` and `task` which marker is
// showing.
struct TagCase {
    const char* tag;
    int quota;
    int counted;
    bool removed;
    bool finish, task;
};

class LoadTags : public MissionTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(LoadTags, ZoneCountsRemovesAndCompletesByTheLoadsTag) {
    const TagCase& c = GetParam();
    game.load(scene({physcenes::ground(), craneZone("Zone", 0, c.quota), marker("Finish"), marker("Task"),
                     load("Load", c.tag, 0, 0, 2)}));
    game.frames(60, kH);
    // The count is kept twice, in the settings under "sayi" and in the zone's own field, and the
    // two must agree.
    EXPECT_EQ(Settings::getInt("sayi", 0), c.counted);
    EXPECT_EQ(game.get<kargosistem>("/Zone")->sayi, c.counted);
    EXPECT_EQ(logged("Kargo Bırakıldı1"), c.counted);
    EXPECT_EQ(game.find("/Load") == nullptr, c.removed);
    EXPECT_EQ(active("/Finish"), c.finish);
    EXPECT_EQ(active("/Task"), c.task);
    // Parsed as (finish || task) ? 1 : 0: completion is logged once, whichever marker it shows.
    EXPECT_EQ(logged("Level Tamamlandı"), c.finish || c.task ? 1 : 0);
}

// "kargo" and "gorevtamam" are counted and removed, "kargoyoket" and "kargo2" counted and left.
// "gorevli" is removed, and shows the task marker in place of the finish, only when it fills the
// quota; under a quota of 2 it stays. "Cargo" and untagged loads do not count. Cases are named by
// index because tags repeat and one is empty, while test names must be unique and not empty.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, LoadTags,
    ::testing::Values(TagCase{"kargo", 1, 1, true, true, false},
                      TagCase{"gorevtamam", 1, 1, true, true, false},
                      TagCase{"kargoyoket", 1, 1, false, true, false},
                      TagCase{"kargo2", 1, 1, false, true, false},
                      TagCase{"gorevli", 2, 1, false, false, false},
                      TagCase{"gorevli", 1, 1, true, false, true},
                      TagCase{"kargo", 2, 1, true, false, false},
                      TagCase{"Cargo", 1, 0, false, false, false},
                      TagCase{"", 1, 0, false, false, false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(MissionTest, TwoZonesShareOneQuotaWhicheverGetsTheLastLoad) {
    // The first round drops two loads in A and the last in B, the second drops the last in A.
    // Neither zone gets more than two itself, so the quota of 3 can only be met through the shared
    // count.
    for (bool lastInSecond : {true, false}) {
        float a = -4, b = 4;
        game.load(scene({physcenes::ground(), craneZone("A", a, 3), craneZone("B", b, 3), marker("Finish"),
                         marker("Task"), load("L1", "kargoyoket", a, 0, 2),
                         load("L2", "kargoyoket", lastInSecond ? a : b, 0, 5),
                         load("L3", "kargoyoket", lastInSecond ? b : a, 0, 12)}));
        // The different drop heights set the order. Free fall takes about 1 s from 5 and 1.6 s
        // from 12, so at 1.2 s the third load is still in the air.
        game.frames(60, kH); // two loads in
        EXPECT_EQ(Settings::getInt("sayi", 0), 2);
        EXPECT_FALSE(active("/Finish"));
        // Taken anew in each round, so that a line logged in the first does not count towards the
        // second.
        int before = logged("Level Tamamlandı");
        game.frames(60, kH);
        EXPECT_EQ(logged("Level Tamamlandı"), before + 1) << lastInSecond;
        EXPECT_TRUE(active("/Finish"));
        EXPECT_EQ(game.get<kargosistem>("/A")->sayi, 3);
        EXPECT_EQ(game.get<kargosistem>("/B")->sayi, 3);
    }
}

TEST_F(MissionTest, ResettingTheCountClearsItForEveryZoneFromTheNextFrame) {
    game.load(scene({craneZone("A", -4, 3), craneZone("B", 4, 3), marker("Finish"), marker("Task"),
                     node("End", {}, {comp("win")})}));
    // The zones must come up before the count is written, because a zone starting up clears
    // "sayi".
    game.frames(1, kH);
    Settings::setInt("sayi", 2);
    game.frames(1, kH);
    EXPECT_EQ(game.get<kargosistem>("/A")->sayi, 2);
    invokeMethod(game.get<win>("/End"), "sayacsil");
    // Still 2 right after the reset: a zone holds its own copy and takes over the shared value
    // when a frame runs.
    EXPECT_EQ(game.get<kargosistem>("/B")->sayi, 2);
    game.frames(1, kH);
    EXPECT_EQ(game.get<kargosistem>("/A")->sayi, 0);
    EXPECT_EQ(game.get<kargosistem>("/B")->sayi, 0);
    EXPECT_FALSE(Settings::hasKey("sayi"));
}

TEST_F(MissionTest, ZoneComingUpClearsTheCountOfTheLastLevel) {
    // Already over the quota of 3, so a zone that kept it would begin the level as good as
    // complete.
    Settings::setInt("sayi", 7);
    game.load(scene({craneZone("A", 0, 3), marker("Finish"), marker("Task")}));
    game.frames(1, kH);
    EXPECT_EQ(game.get<kargosistem>("/A")->sayi, 0);
    EXPECT_FALSE(Settings::hasKey("sayi"));
}

json trailerZone(int quota) {
    return zone("Zone", 0, 0, comp("kargosistem1", {{"kargosayisi", quota}, {"finish", "/Finish"},
                                                     {"arackontrol", "/Drive"}, {"vinckontrol", "/Crane"}}));
}

TEST_F(MissionTest, TrailerZoneTakesOneCargoThenCountsNothingMore) {
    game.load(scene({physcenes::ground(), trailerZone(3), marker("Finish"), marker("Drive", true),
                     marker("Crane", true), load("Kargo2", "kargo2", 0, 0, 2), load("First", "Cargo", 0, 1, 5),
                     load("Second", "Cargo", 0, -1, 9), load("Late", "kargo2", 1, 0, 12)}));
    // The loads arrive in order of height: the kargo2 makes 1, the first Cargo makes 2 and takes
    // the zone's collider away, and the last two fall through uncounted. The count stays one short
    // of 3, so the finish stays hidden and the drive controls stay on.
    game.frames(150, kH);
    EXPECT_EQ(Settings::getInt("sayi", 0), 2); // the kargo2 before it and the first Cargo
    EXPECT_EQ(game.find("/Zone")->getComponent<BoxCollider>(), nullptr);
    EXPECT_FALSE(active("/Finish"));
    EXPECT_TRUE(active("/Drive"));
    for (const char* n : {"/First", "/Second", "/Late"}) EXPECT_NE(game.find(n), nullptr) << n; // none removed
}

TEST_F(MissionTest, TrailerZoneQuotaTakesTheControlsOnlyWithCargo) {
    // Either tag fills the quota of 1 and shows the finish, but only "Cargo" switches the drive
    // and crane nodes off.
    for (const char* tag : {"Cargo", "kargo2"}) {
        game.load(scene({physcenes::ground(), trailerZone(1), marker("Finish"), marker("Drive", true),
                         marker("Crane", true), load("Load", tag, 0, 0, 2)}));
        game.frames(60, kH);
        EXPECT_TRUE(active("/Finish")) << tag;
        bool cargo = std::string(tag) == "Cargo";
        EXPECT_EQ(active("/Drive"), !cargo) << tag;
        EXPECT_EQ(active("/Crane"), !cargo) << tag;
    }
}

TEST_F(MissionTest, LevelEndShowsThePanelForTheWinTagAndExecuteRecordsStarsWithoutCompletion) {
    json end = node("End", {}, {comp("BoxCollider", {{"isTrigger", true}, {"size", {3, 2, 3}}, {"center", {0, 1, 0}}}),
                                comp("win", {{"completeLevel", false}, {"starsCount", 3},
                                             {"levelbasarili", "/Success"}})});
    game.load(scene({physcenes::ground(), end, marker("Success"), load("Other", "kargo", 0, 0, 2),
                     load("Carrier", "win", 0, 0, 6)}),
              "1");
    // At 0.6 s the carrier has fallen less than 2 m from its height of 6 and is still above the
    // trigger, whose top is at 2.
    game.frames(30, kH);
    EXPECT_FALSE(active("/Success")); // a load of another tag shows nothing
    game.frames(60, kH);
    EXPECT_TRUE(active("/Success"));
    ASSERT_EQ(Levels::currentLevel(), "1");
    invokeMethod(game.get<win>("/End"), "Execute");
    // Three stars are recorded, up to starsCount and no further, and with completeLevel false the
    // level is not marked as completed.
    for (const char* s : {"star_1", "star_2", "star_3"}) EXPECT_TRUE(Levels::property("1", s)) << s;
    EXPECT_FALSE(Levels::property("1", "star_4"));
    EXPECT_FALSE(Levels::completed("1"));
    game.frames(8, kH); // through the loading screen
    EXPECT_EQ(SceneFlow::activeName(), "Level Selects");
    // levelatla marks completion alone; no stars with starsCount 0.
    game.load(scene({node("End", {}, {comp("win", {{"starsCount", 0}})})}), "2");
    // Runs under level "2", so the stars recorded for "1" cannot affect these checks.
    invokeMethod(game.get<win>("/End"), "Execute");
    EXPECT_FALSE(Levels::property("2", "star_1"));
    invokeMethod(game.get<win>("/End"), "levelatla");
    EXPECT_TRUE(Levels::completed("2"));
}

TEST_F(MissionTest, MoreGamesWithNoAddressOpensNothing) {
    game.load(scene({node("End", {}, {comp("win")})}));
    invokeMethod(game.get<win>("/End"), "moreoyun");
    game.frames(1);
    EXPECT_TRUE(game.engine().openedURLs().empty());
}

TEST_F(MissionTest, TutorialGoalShowsThePanelsForEachKargoEntry) {
    json goal = zone("Goal", 0, 0, comp("ogretici2", {{"winpanel", "/Win"}, {"panel", "/Panel"}, {"butonlar", "/Buttons"}}));
    game.load(scene({physcenes::ground(), goal, marker("Win"), marker("Panel"), marker("Buttons", true),
                     load("Other", "Cargo", 0, 0, 2), load("A", "kargo", 0.8f, 0, 4), load("B", "kargo", -0.8f, 0, 8)}));
    game.frames(35, kH); // only the untagged load is in
    EXPECT_FALSE(active("/Panel"));
    // The first kargo load drops from 4, about 0.9 s of fall, so it is in by this check at 1.2 s.
    // The Cargo load before it left the panel hidden.
    game.frames(25, kH);
    EXPECT_TRUE(active("/Panel"));
    EXPECT_TRUE(active("/Win"));
    EXPECT_FALSE(active("/Buttons"));
    game.frames(60, kH); // the second load starts a second sequence; the panel stays up
    EXPECT_TRUE(active("/Win"));
    EXPECT_FALSE(active("/Buttons"));
}

} // namespace
} // namespace ly::missiontest
