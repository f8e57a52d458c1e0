/*
 * Runs small JSON scenes for a counted number of frames and checks which hooks ran, in what order
 * and at what game time. The recorders in a scene write "label:hook" entries to one static
 * journal, so a test clears it just before the stretch it wants to examine. Types are registered
 * before a scene naming them is loaded, and loading already runs the create and enable hooks; the
 * rest waits for frames(). The frame length is passed in, which makes step counts and due times
 * exact. Time scale and the switcher's action outlast a single load, so tests that loop over cases
 * put them back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/TestBehaviours.h"
#include "platform/World.h"
#include "support/Headless.h"

using namespace ly;
using namespace ly::test;

namespace {
// A stands before B, and the expected journals rely on that: within a phase, hooks run in scene
// order.
const char* kTwoRecorders = R"({
  "objects": [
    { "name": "A", "components": [ { "type": "TestRecorder", "label": "A" } ] },
    { "name": "B", "components": [ { "type": "TestRecorder", "label": "B" } ] }
  ]
})";

// Does something to the scene in its frame hook, before the recorders after it have theirs.
class Switcher : public Behaviour {
public:
    // Static because the scene creates the component from its type name, leaving the test no
    // constructor to pass an action to. One action is shared by all switchers, and empty means do
    // nothing.
    static std::function<void()>& action() {
        static std::function<void()> a;
        return a;
    }
    void onFrame() override {
        // Calling an empty std::function throws, hence the check.
        if (action()) action()();
    }
    static void registerType(TypeRegistry& r) { r.add<Switcher>("TestSwitcher"); }
};

// A new fixture, and so a new game, is made for each test, but the journal is static and would
// keep the entries of the test before. The game member is built before the constructor's body
// runs; the types only have to be known by the first load.
struct FrameFixture : ::testing::Test {
    FrameFixture() { registerTestTypes(); Recorder::journal().clear(); }
    HeadlessGame game;
};
} // namespace

TEST_F(FrameFixture, HooksRunInFrameOrder) {
    game.load(kTwoRecorders);
    // Loading finishes one object before the next: A is enabled before B is created.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"A:create", "A:enable", "B:create", "B:enable"}));
    Recorder::journal().clear();
    game.frames(1, 0.04f); // physics steps come before the first-frame hooks, so none yet
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"A:first", "B:first", "A:frame", "B:frame",
                                                             "A:after", "B:after"}));
    Recorder::journal().clear();
    game.frames(1, 0.04f);
    // 0.04 s holds two steps of 0.02 s. A step goes through both recorders before the next step
    // begins, so the entries read A, B, A, B and not A, A, B, B.
    EXPECT_EQ(Recorder::journal(),
              (std::vector<std::string>{"A:step", "B:step", "A:step", "B:step", "A:frame", "B:frame",
                                        "A:after", "B:after"}));
}

TEST_F(FrameFixture, PhysicsStepsFollowScaledFrameTime) {
    struct Case { float dt, scale; int frames, steps; };
    // Steps are frames times scaled frame time over 0.02 s. In the capped row 0.25 s counts as 0.1
    // s, so four frames give 0.4 s and 20 steps; uncapped they would give 50.
    const Case cases[] = {
        {0.04f, 1, 10, 20},        // two steps of 0.02 s a frame
        {1.0f / 60, 1, 60, 50},    // one second of frames: fifty steps
        {0.25f, 1, 4, 20},         // frame time is capped at 0.1 s
        {0.04f, 0, 10, 0},         // time scale 0: no steps
        {0.04f, 0.5f, 10, 10},     // half speed: half the steps
    };
    for (auto& c : cases) {
        game.load(kTwoRecorders);
        game.frames(1, c.dt); // first frame: the recorders come alive
        // Set after the first frame, so the recorders come alive in the same way in each case,
        // even the one with scale 0.
        game.engine().time().timeScale = c.scale;
        auto* r = game.get<Recorder>("/A");
        int before = r->physicsSteps;
        game.frames(c.frames, c.dt);
        EXPECT_EQ(r->physicsSteps - before, c.steps) << "dt " << c.dt << " scale " << c.scale;
        // The engine is shared by all the cases, and the next one needs its first frame at normal
        // speed.
        game.engine().time().timeScale = 1;
    }
}

TEST_F(FrameFixture, FrameTimeAndGameTimeAreScaled) {
    game.load(kTwoRecorders);
    // Set before any frame has run, so all ten count at half speed: 10 x 0.05 x 0.5 is 0.25 s of
    // game time against 0.5 s unscaled.
    game.engine().time().timeScale = 0.5f;
    game.frames(10, 0.05f);
    EXPECT_NEAR(game.engine().time().deltaTime, 0.025f, 1e-6f);
    EXPECT_NEAR(game.engine().time().time, 0.25, 1e-6);
    EXPECT_NEAR(game.engine().time().unscaledTime, 0.5, 1e-6);
}

TEST_F(FrameFixture, DisableAndDeactivateCallOwnHooksOnly) {
    game.load(kTwoRecorders);
    game.frames(1);
    Recorder::journal().clear();
    auto* a = game.get<Recorder>("/A");
    a->setEnabled(false);
    a->setEnabled(false); // no change, no call
    // Deactivating the node reaches its recorder as a disable. The frame that follows adds nothing
    // to the journal, so neither recorder gets its frame hooks any more.
    game.find("/B")->setActive(false);
    game.frames(1);
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"A:disable", "B:disable"}));
    Recorder::journal().clear();
    a->setEnabled(true);
    // Checked without running a frame: the enable hook is called from within setEnabled, and
    // create isn't repeated.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"A:enable"}));
}

TEST_F(FrameFixture, SequencesResumeLaterAndHoldWhileTimeIsFrozen) {
    game.load(R"({"objects": [{"name": "S", "components": [{"type": "TestSequencer"}]}]})");
    game.frames(1, 0.1f);
    auto* s = game.get<Sequencer>("/S");
    s->go();
    EXPECT_EQ(s->log, (std::vector<std::string>{"start@1"})); // runs at once to its first wait
    game.frames(4, 0.1f);                                      // 0.4 s: still waiting
    EXPECT_EQ(s->log.size(), 1u);
    game.engine().time().timeScale = 0;
    // Ten seconds of unscaled frames don't shorten the wait, because it is counted in game time.
    game.frames(100, 0.1f);
    EXPECT_EQ(s->log.size(), 1u);
    game.engine().time().timeScale = 1;
    game.frames(1, 0.1f);
    // The number after @ is the frame count, which goes on while time is frozen: 1 + 4 + 100 + 1
    // is 106. Game time since go() is then 0.5 s, which ends the wait.
    EXPECT_EQ(s->log.back(), "waited@106");
    game.frames(1, 0.1f);
    EXPECT_EQ(s->log.back(), "next@107");
    // A finished sequence is taken off the scene's list and doesn't linger there.
    EXPECT_EQ(game.engine().scene()->runningSequenceCount(), 0u);
}

TEST_F(FrameFixture, SequenceStoppedByNameNeverResumes) {
    game.load(R"({"objects": [{"name": "S", "components": [{"type": "TestSequencer"}]}]})");
    game.frames(1, 0.1f);
    auto* s = game.get<Sequencer>("/S");
    s->go();
    s->go(); // two of the same name: stopping by name stops both
    // 0.2 s is less than the wait, so both copies are still suspended when they are stopped. The
    // 20 frames after that are 2 s, far longer than the wait had left.
    game.frames(2, 0.1f);
    s->halt();
    game.frames(20, 0.1f);
    EXPECT_EQ(s->log, (std::vector<std::string>{"start@1", "start@1"}));
}

TEST_F(FrameFixture, ReferencesReadEmptyOnceTheTargetIsDestroyed) {
    game.load(R"({"objects": [
        {"name": "A", "components": [{"type": "TestRecorder", "other": "/B"}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "TestRecorder", "label": "C"}]}]}
    ]})");
    game.frames(1);
    auto* a = game.get<Recorder>("/A");
    // Held as a Ref, since a plain pointer couldn't be tested once its recorder is gone. The plain
    // pointer a is fine because A isn't destroyed.
    Ref<Recorder> c = game.get<Recorder>("/B/C");
    ASSERT_EQ(a->other.get(), game.find("/B"));
    Recorder::journal().clear();
    World::destroy(game.find("/B"));
    EXPECT_NE(a->other.get(), nullptr); // takes effect at the end of the frame
    game.frames(1);
    EXPECT_EQ(a->other.get(), nullptr);
    EXPECT_EQ(c.get(), nullptr);
    EXPECT_EQ(game.find("/B"), nullptr);
    // Destroying B takes its child C along, and C's destroy hook is the last entry because the
    // removal comes at the end of the frame.
    EXPECT_EQ(Recorder::journal().back(), "C:destroy");
}

TEST_F(FrameFixture, FirstDueDestroyOrderWins) {
    struct Case { float first, second, dueAt; };
    // The earlier due time counts in either order: a later order neither postpones nor cancels a
    // sooner one. A delay of 0 still needs a frame to end, so with frames of 0.1 s the last case
    // is over after 0.1 s; this is the reason for the max below.
    for (Case c : {Case{1.0f, 0.2f, 0.2f}, Case{0.2f, 1.0f, 0.2f}, Case{0.5f, 0.0f, 0.0f}}) {
        game.load(kTwoRecorders);
        game.frames(1, 0.1f);
        Ref<Node> a = game.find("/A");
        World::destroy(a.get(), c.first);
        World::destroy(a.get(), c.second);
        // The loop below gives up after 2 s of game time, so a node that isn't removed fails the
        // check and doesn't hang the test.
        double start = game.engine().time().time;
        while (a.get() && game.engine().time().time < start + 2) game.frames(1, 0.1f);
        EXPECT_NEAR(game.engine().time().time - start, std::max(0.1, double(c.dueAt)), 1e-4)
            << c.first << " then " << c.second;
    }
}

TEST_F(FrameFixture, MessagesReachEveryReceiverOrLogAnError) {
    game.load(R"({"objects": [{"name": "A", "components": [
        {"type": "TestRecorder", "label": "one"}, {"type": "TestRecorder", "label": "two"},
        {"type": "TestSequencer"}]}]})");
    Recorder::journal().clear();
    World::sendMessage(*game.find("/A"), "ping");
    // The message is delivered during the call, with no frame run, and the receivers on the node
    // get it in component order.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"one:ping", "two:ping"}));
    World::sendMessage(*game.find("/A"), "ReklamAc");
    EXPECT_EQ(game.engine().logLines().back(), "SendMessage ReklamAc has no receiver on /A");
}

TEST_F(FrameFixture, FindWithTagSkipsInactiveObjects) {
    game.load(R"({"objects": [
        {"name": "A", "tag": "Hook", "active": false},
        {"name": "B", "children": [{"name": "C", "tag": "Hook"}]}
    ]})");
    // A comes first in the scene and has the tag, but is inactive, so the search goes on to C.
    EXPECT_EQ(World::findWithTag("Hook"), game.find("/B/C"));
    game.find("/B")->setActive(false);
    // C's own active flag is untouched; its inactive parent is enough to hide it.
    EXPECT_EQ(World::findWithTag("Hook"), nullptr);
}

// What one hook does to the others takes effect within the same phase, for those after it:
// deactivated or disabled ones are skipped, reactivated or re-enabled ones run, new ones wait
// for the next frame and ones ordered destroyed still run until the frame ends.
TEST_F(FrameFixture, AHookChangesWhichLaterHooksRunInTheSamePhase) {
    // The registry is global and outlives the fixture, so the type is added once per process even
    // if the test is repeated.
    static bool registered = false;
    if (!registered) Switcher::registerType(TypeRegistry::global());
    registered = true;
    // "before" is applied a full frame ahead of the one observed, "during" runs from the
    // switcher's hook inside it, and "frames" lists the labels whose frame hook ran.
    struct Case {
        const char* what;
        std::function<void(HeadlessGame&)> before, during;
        std::vector<std::string> frames;
    };
    // The switcher stands between A and B. A has had its hook by the time the action runs, so
    // deactivating A changes nothing in this frame, while B and C are still to come.
    const Case cases[] = {
        {"nothing", {}, {}, {"A", "B", "C"}},
        {"deactivates B", {}, [](HeadlessGame& g) { g.find("/B")->setActive(false); }, {"A", "C"}},
        {"deactivates C's parent", {}, [](HeadlessGame& g) { g.find("/Group")->setActive(false); }, {"A", "B"}},
        {"reactivates B", [](HeadlessGame& g) { g.find("/B")->setActive(false); },
         [](HeadlessGame& g) { g.find("/B")->setActive(true); }, {"A", "B", "C"}},
        {"disables C", {}, [](HeadlessGame& g) { g.get<Recorder>("/Group/C")->setEnabled(false); }, {"A", "B"}},
        {"re-enables C", [](HeadlessGame& g) { g.get<Recorder>("/Group/C")->setEnabled(false); },
         [](HeadlessGame& g) { g.get<Recorder>("/Group/C")->setEnabled(true); }, {"A", "B", "C"}},
        {"deactivates A, already run", {}, [](HeadlessGame& g) { g.find("/A")->setActive(false); }, {"A", "B", "C"}},
        {"adds a recorder", {}, [](HeadlessGame& g) { g.find("/B")->addComponent<Recorder>()->label = "new"; },
         {"A", "B", "C"}},
        {"orders B destroyed", {}, [](HeadlessGame& g) { World::destroy(g.find("/B")); }, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        // Nothing may happen while the new scene loads and gets its first frames over.
        Switcher::action() = {};
        game.load(R"({ "objects": [
          { "name": "A", "components": [ { "type": "TestRecorder", "label": "A" } ] },
          { "name": "S", "components": [ { "type": "TestSwitcher" } ] },
          { "name": "B", "components": [ { "type": "TestRecorder", "label": "B" } ] },
          { "name": "Group", "children": [
            { "name": "C", "components": [ { "type": "TestRecorder", "label": "C" } ] } ] } ] })");
        game.frames(2);
        if (c.before) c.before(game);
        game.frames(1);
        // The lambda refers to this case and must not be called after its turn. A case without a
        // "during" leaves the action empty, since calling an empty function would throw.
        Switcher::action() = [&] { c.during(game); };
        if (!c.during) Switcher::action() = {};
        Recorder::journal().clear();
        game.frames(1);
        Switcher::action() = {};
        std::vector<std::string> ran;
        // The journal also holds entries such as "B:disable" and "A:after". Those ending in
        // ":frame" are kept and cut by its six characters, so "B:frame" becomes "B".
        for (const std::string& e : Recorder::journal())
            if (e.ends_with(":frame")) ran.push_back(e.substr(0, e.size() - 6));
        EXPECT_EQ(ran, c.frames) << c.what;
    }
}
