/*
 * Loads small scenes and prefabs into a headless game and checks both the objects that result and
 * the exact error lines. Faulty scenes go through loadErrors, which hands the text straight to the
 * engine and collects its messages. The prefab and SceneFlow tests read files from the test data
 * folder instead. A SceneFlow request takes effect only while frames run, so those tests call
 * frames before they look at the scene or the log.
 */
#include <gtest/gtest.h>

#include "core/TestBehaviours.h"
#include "platform/SceneFlow.h"
#include "platform/World.h"
#include "support/Headless.h"

using namespace ly;
using namespace ly::test;

namespace {
// A node /B with a recorder, so that valid references have something to point at.
std::string scene(const std::string& strictFields, const std::string& extra = "") {
    // strictFields is placed after the type of /A's component, and the comma is added only when
    // there is something to add, so the JSON stays valid. extra follows the last object and has to
    // bring its own leading comma. /E has no components, which makes it a target that exists but
    // lacks the wanted type.
    return R"({"objects": [
      {"name": "A", "components": [{"type": "TestStrict")" +
           (strictFields.empty() ? "" : ", " + strictFields) + R"(}]},
      {"name": "B", "components": [{"type": "TestRecorder"}]},
      {"name": "E"})" + extra + "]}";
}

// The text must be well-formed JSON, since json::parse throws otherwise; only faults in the
// content reach the list. The last argument is the file name that starts each message.
std::vector<std::string> loadErrors(HeadlessGame& g, const std::string& text) {
    std::vector<std::string> errors;
    g.engine().loadSceneJson(nlohmann::json::parse(text), "t", &errors, "t.json");
    return errors;
}

} // namespace

TEST(Loader, BadFilesGiveOneClearLineEach) {
    registerTestTypes();
    HeadlessGame g;
    // Supplies the required reference, so that a case built on it has just the one fault it adds.
    const std::string ok = R"("needed": "/B")";
    struct Case { std::string text; std::string error; };
    const Case cases[] = {
        {scene(ok, R"(, {"name": "C", "components": [{"type": "Nope"}]})"),
         "t.json: /C: unknown component type \"Nope\""},
        {scene(ok + R"(, "sped": 1)"), "t.json: /A [TestStrict]: unknown field \"sped\""},
        {scene(ok + R"(, "speed": "fast")"), "t.json: /A [TestStrict].speed: expected a number, got \"fast\""},
        {scene(ok + R"(, "count": 1.5)"), "t.json: /A [TestStrict].count: expected a whole number, got 1.5"},
        {scene(ok + R"(, "flag": 1)"), "t.json: /A [TestStrict].flag: expected true or false, got 1"},
        {scene(ok + R"(, "offset": [1, 2])"), "t.json: /A [TestStrict].offset: expected [x, y, z], got [1,2]"},
        {scene(ok + R"(, "key": "Foo")"), "t.json: /A [TestStrict].key: unknown key \"Foo\""},
        {scene(ok + R"(, "mode": "Medium")"), "t.json: /A [TestStrict].mode: expected one of Slow, Fast, got \"Medium\""},
        {scene(ok + R"(, "colour": "#12")"), "t.json: /A [TestStrict].colour: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12\""},
        {scene(ok + R"(, "hidden": 3)"), "t.json: /A [TestStrict].hidden: run-time state cannot be set in data"},
        {scene(R"("needed": "/Nope")"), "t.json: /A [TestStrict].needed: reference to a missing object \"/Nope\""},
        {scene(R"("needed": "/E")"), "t.json: /A [TestStrict].needed: object \"/E\" has no TestRecorder"},
        {scene(""), "t.json: /A [TestStrict].needed: missing required reference"},
        {scene(ok + R"(, "nodes": ["/B", "/Gone"])"), "t.json: /A [TestStrict].nodes: reference to a missing object \"/Gone\""},
        {scene(ok + R"(, "speed": -1)"), "t.json: /A [TestStrict].speed: must not be negative"},
        {R"({"objects": [{"components": []}]})", "t.json: /?: an object needs a \"name\""},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "t.json: /A: unknown key \"colour\""},
        {R"({"objects": [], "lights": 1})", "t.json: unknown key \"lights\""},
    };
    for (auto& c : cases) {
        auto errors = loadErrors(g, c.text);
        // Exactly one line means that a fault causes no follow-up errors. ASSERT also stops the
        // test before errors[0] is read from an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.error << "\n got: " << (errors.empty() ? "" : errors[0]);
        EXPECT_EQ(errors[0], c.error);
    }
}

TEST(Loader, AReferenceToAnInterfaceFindsTheComponentThatImplementsIt) {
    registerTestTypes();
    HeadlessGame g;
    // /B carries a recorder as well as the ping target, so the loader has to pick the right
    // component and not simply the first. /E has only the recorder and gives the error case.
    auto sender = [](const char* target) {
        return std::string(R"({"objects": [
          {"name": "A", "components": [{"type": "TestPingSender", "target": ")") + target + R"("}]},
          {"name": "B", "components": [{"type": "TestRecorder"}, {"type": "TestPingTarget"}]},
          {"name": "E", "components": [{"type": "TestRecorder"}]}]})";
    };
    EXPECT_EQ(loadErrors(g, sender("/E")), (std::vector<std::string>{
        "t.json: /A [TestPingSender].target: object \"/E\" has no test::Pingable"}));

    g.load(sender("/B"));
    auto* s = g.get<PingSender>("/A");
    auto* t = g.get<PingTarget>("/B");
    ASSERT_TRUE(s->target);
    s->target->pinged();
    EXPECT_EQ(t->pings, 1);
    // The frame after destroy lets the removal take effect. From here on t must not be used; only
    // the reference held by the sender is asked.
    World::destroy(t);
    g.frames(1);
    EXPECT_FALSE(s->target) << "the reference reads empty once its target is gone";
    EXPECT_EQ(s->target.get(), nullptr);
}

TEST(Loader, GroupedSettingsTakeDottedNamesOrAnObject) {
    registerTestTypes();
    HeadlessGame g;
    // Mixes both spellings in one component: the dotted name sets 5 and the object sets 7, and
    // neither may wipe out the other.
    g.load(scene(R"("needed": "/B", "spring.spring": 5, "spring": {"damper": 7})"));
    auto* s = g.get<Strict>("/A");
    EXPECT_EQ(s->spring.spring, 5.0f);
    EXPECT_EQ(s->spring.damper, 7.0f);
    // A wrong key inside the object is reported under its dotted name.
    EXPECT_EQ(loadErrors(g, scene(R"("needed": "/B", "spring": {"stiff": 1})")),
              (std::vector<std::string>{"t.json: /A [TestStrict]: unknown field \"spring.stiff\""}));
}

TEST(Loader, AllProblemsOfAFileAreReportedTogetherAndTheSceneStays) {
    registerTestTypes();
    HeadlessGame g;
    g.load(scene(R"("needed": "/B")"), "good");
    auto errors = loadErrors(g, scene(R"("speed": "x", "count": "y")"));
    EXPECT_EQ(errors.size(), 3u); // two bad values and the missing required reference
    // loadErrors loads under the name "t", so the name "good" shows that the first scene is still
    // in place. Finding /A alone would not prove it, because both scenes have one.
    EXPECT_EQ(g.engine().scene()->name(), "good");
    ASSERT_NE(g.find("/A"), nullptr);
}

TEST(Loader, PrefabCopiesTakeOverridesAndRelativeReferences) {
    registerTestTypes();
    HeadlessGame g(HeadlessOptions::withData(LIFTYARD_TEST_DATA));
    g.load(R"({"objects": [
      {"prefab": "prefabs/pair.json", "name": "P1", "position": [1, 2, 3]},
      {"prefab": "prefabs/pair.json", "name": "P2",
       "overrides": {"Inner": {"active": false, "components": {"TestRecorder": {"label": "changed"}}}}}
    ]})");
    auto* r1 = g.get<Recorder>("/P1");
    auto* r2 = g.get<Recorder>("/P2");
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->other.get(), g.find("/P1/Inner")); // relative paths start at each copy's root
    EXPECT_EQ(r2->other.get(), g.find("/P2/Inner"));
    EXPECT_EQ(g.find("/P1")->position(), Vec3(1, 2, 3));
    EXPECT_EQ(g.get<Recorder>("/P2/Inner")->label, "changed");
    EXPECT_FALSE(g.find("/P2/Inner")->activeSelf());
    // P1 comes from the same prefab file but has no overrides, so its unchanged label shows that
    // P2's override touched only its own copy.
    EXPECT_EQ(g.get<Recorder>("/P1/Inner")->label, "inner");
}

TEST(Loader, InstantiatedPrefabIsAliveAtOnce) {
    registerTestTypes();
    Recorder::journal().clear();
    HeadlessGame g(HeadlessOptions::withData(LIFTYARD_TEST_DATA));
    g.load(R"({"objects": []})");
    // No frame runs between this call and the checks, so the position, the inner reference and the
    // create call must all be done by the time it returns. The journal was cleared above, so an
    // "outer:create" entry can only come from this copy.
    Node* n = World::instantiate(Prefab{"prefabs/pair.json"}, {5, 0, 0}, Quat::euler(0, 90, 0));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->position(), Vec3(5, 0, 0));
    EXPECT_EQ(n->getComponent<Recorder>()->other.get(), n->find("Inner"));
    EXPECT_NE(std::find(Recorder::journal().begin(), Recorder::journal().end(), "outer:create"),
              Recorder::journal().end());
    EXPECT_EQ(World::instantiate(Prefab{"prefabs/missing.json"}, {}, {}), nullptr);
}

TEST(Loader, ARunningGameAskedForABrokenSceneLogsAndStays) {
    registerTestTypes();
    HeadlessGame g(HeadlessOptions::withData(LIFTYARD_TEST_DATA));
    g.load(R"({"objects": [{"name": "Here"}]})", "current");
    SceneFlow::load("broken");
    g.frames(1);
    EXPECT_EQ(g.engine().scene()->name(), "current");
    ASSERT_NE(g.find("/Here"), nullptr);
    // A reference to the engine's own list, so the check after the second request sees the lines
    // added since.
    auto& log = g.engine().logLines();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "data/scenes/broken.json: /X [TestRecorder]: unknown field \"colour\""),
              log.end());
    SceneFlow::load("../../etc/passwd"); // names never leave the scenes folder
    g.frames(1);
    EXPECT_EQ(g.engine().scene()->name(), "current");
    EXPECT_EQ(log.back(), "not a scene name: \"../../etc/passwd\"");
}

// Headless, a requested scene takes its place at the end of the frame it was asked in; the last
// request of a frame wins, and one that cannot be read leaves the scene as it is.
TEST(Loader, ARequestedSceneTakesEffectAtTheEndOfItsFrame) {
    registerTestTypes();
    HeadlessGame g(HeadlessOptions::withData(LIFTYARD_TEST_DATA));
    g.load(R"({"objects": [{"name": "Here"}]})", "current");
    SceneFlow::load("nosuch");
    g.frames(1);
    EXPECT_EQ(g.engine().scene()->name(), "current");
    EXPECT_EQ(g.engine().logLines().back(), "data/scenes/nosuch.json: cannot read the file");
    // Both requests fall in the same frame. "broken" is replaced before the frame ends, so only
    // "pairs" may become the scene.
    SceneFlow::load("broken");
    SceneFlow::load("pairs");
    long frame = g.engine().time().frameCount;
    g.frames(1);
    // One call to frames has to be exactly one frame, so the scene change may not run extra ones.
    EXPECT_EQ(g.engine().time().frameCount, frame + 1);
    EXPECT_EQ(g.engine().scene()->name(), "pairs");
    ASSERT_NE(g.find("/P/Inner"), nullptr);
    EXPECT_EQ(g.get<Recorder>("/P")->other.get(), g.find("/P/Inner"));
    EXPECT_EQ(g.find("/P")->position(), Vec3(1, 0, 0));
}


// In real time the files are read aside while the current scene plays on; the change comes at
// the end of a later frame, the last request winning, and an unreadable one changes nothing.
TEST(Loader, InRealTimeTheCurrentScenePlaysOnWhileTheNextIsRead) {
    registerTestTypes();
    HeadlessOptions o = HeadlessOptions::withData(LIFTYARD_TEST_DATA);
    o.realTime = true;
    HeadlessGame g(o);
    g.load(R"({"objects": [{"name": "Here"}]})", "current");
    auto& log = g.engine().logLines();
    // How many frames the reading takes is not fixed, so this steps one at a time, up to 5000, and
    // stops as soon as the condition holds. The final call to done counts a success on the very
    // last frame too.
    auto framesUntil = [&](auto done) {
        for (int i = 0; i < 5000 && !done(); ++i) g.frames(1);
        return done();
    };
    SceneFlow::load("nosuch");
    ASSERT_TRUE(framesUntil([&] { return !log.empty() && log.back() == "data/scenes/nosuch.json: cannot read the file"; }));
    EXPECT_EQ(g.engine().scene()->name(), "current");
    SceneFlow::load("broken");
    SceneFlow::load("pairs");
    // Waits for any change of scene, not for "pairs" itself, so a switch to "broken" on the way
    // would be caught by the next check.
    ASSERT_TRUE(framesUntil([&] { return g.engine().scene()->name() != "current"; }));
    EXPECT_EQ(g.engine().scene()->name(), "pairs");
    EXPECT_EQ(g.get<Recorder>("/P")->other.get(), g.find("/P/Inner"));
    EXPECT_EQ(g.find("/P")->position(), Vec3(1, 0, 0));
}
