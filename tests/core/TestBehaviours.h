/*
 * Supplies components whose effects a test can see from outside: journal lines, counters and
 * fields of many kinds. Each class describes itself in registerType, and registerTestTypes puts
 * them all into the global registry, which must happen before a scene that names them, such as
 * "TestRecorder", is loaded. Recorder instances write to one common journal, so the order of hooks
 * across nodes can be compared; the other classes keep their results in the instance.
 */
#pragma once
// Small behaviours the core tests drive: a recorder of hook calls and a sequence runner.
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/Time.h"

namespace ly::test {

/// Appends "name:hook" to a shared journal for every hook it receives.
class Recorder : public Behaviour {
public:
    // Created on first use and shared by every file that includes this header. Nothing here
    // empties it, so a test that compares the whole journal has to clear it first.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string label = "r";
    Ref<Node> other;
    int physicsSteps = 0;
    int frames = 0;
    // With the default label the create hook gives "r:create". Distinct labels tell instances
    // apart.
    void note(const char* hook) { journal().push_back(label + ":" + hook); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override { ++frames; note("frame"); }
    void onPhysicsStep() override { ++physicsSteps; note("step"); }
    void onAfterFrame() override { note("after"); }
    void onDestroy() override { note("destroy"); }
    void ping() { note("ping"); }
    // Records its argument too, so label "r" and text "hi" give "r:say hi".
    void say(std::string s) { journal().push_back(label + ":say " + s); }
    static void registerType(TypeRegistry& r) {
        r.add<Recorder>("TestRecorder")
            .field("label", &Recorder::label)
            .ref("other", &Recorder::other)
            .state("physicsSteps", &Recorder::physicsSteps)
            .state("frames", &Recorder::frames)
            .method("ping", &Recorder::ping)
            .method("say", &Recorder::say);
    }
};

/// Runs a named sequence that records each step with the frame it ran in.
class Sequencer : public Behaviour {
public:
    std::vector<std::string> log;
    float seconds = 0.5f;
    // A coroutine that reaches its members through this, so the component has to outlive it. Each
    // entry carries the frame number, as in "waited@31", which shows on which frame the wait ended
    // and that nextFrame resumed later.
    Sequence Waits() {
        log.push_back("start@" + std::to_string(Time::frameCount()));
        co_await wait(seconds);
        log.push_back("waited@" + std::to_string(Time::frameCount()));
        co_await nextFrame();
        log.push_back("next@" + std::to_string(Time::frameCount()));
    }
    // The name given here is the handle halt uses, so the two strings must stay the same.
    void go() { startSequence("Waits", Waits()); }
    void halt() { stopSequence("Waits"); }
    static void registerType(TypeRegistry& r) {
        r.add<Sequencer>("TestSequencer").field("seconds", &Sequencer::seconds);
    }
};

/// Every type the fixture scenes use, with required references and checks for loader tests.
class Strict : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    Key key = Key::None;
    Vec3 offset;
    Color32 colour;
    Ref<Recorder> needed;
    std::vector<Ref<Node>> nodes;
    // The registered names {"Slow", "Fast"} are listed in the order of these values, so a new
    // value needs its name at the same position.
    enum class Mode : int { Slow, Fast };
    Mode mode = Mode::Slow;
    int hidden = 0;
    struct Spring {
        float spring = 1, damper = 2;
    } spring;
    // Two fields reach into the nested struct through a pair of member pointers and get dotted
    // names. The member hidden is registered as state, not as an authored field.
    static void registerType(TypeRegistry& r) {
        r.add<Strict>("TestStrict")
            .field("count", &Strict::count)
            .field("speed", &Strict::speed)
            .field("flag", &Strict::flag)
            .field("key", &Strict::key)
            .field("offset", &Strict::offset)
            .field("colour", &Strict::colour)
            .ref("needed", &Strict::needed, Required)
            .ref("nodes", &Strict::nodes)
            .enumeration("mode", &Strict::mode, {"Slow", "Fast"})
            .state("hidden", &Strict::hidden)
            .field("spring.spring", &Strict::spring, &Spring::spring)
            .field("spring.damper", &Strict::spring, &Spring::damper)
            .validate([](Strict& s, std::vector<FieldProblem>& out) {
                // Adds a problem to the list instead of throwing, so other problems can be
                // reported beside it. A speed of 0 passes; -0.5 does not.
                if (s.speed < 0) out.push_back({"speed", "must not be negative"});
            });
    }
};

/// An interface a component implements, for references that name it instead of a class.
class Pingable {
public:
    virtual ~Pingable() = default;
    virtual void pinged() = 0;
};

// Has two polymorphic bases, so its Pingable part lies at a different address than its Behaviour
// part. A reference to the interface needs a real conversion, not a reinterpreted pointer.
class PingTarget : public Behaviour, public Pingable {
public:
    int pings = 0;
    void pinged() override { ++pings; }
    static void registerType(TypeRegistry& r) {
        r.add<PingTarget>("TestPingTarget").state("pings", &PingTarget::pings);
    }
};

class PingSender : public Behaviour {
public:
    // Names the interface, so the target can be any component that implements it.
    Ref<Pingable> target;
    static void registerType(TypeRegistry& r) {
        r.add<PingSender>("TestPingSender").ref("target", &PingSender::target);
    }
};

inline void registerTestTypes() {
    // The function is inline, so all files that include it share this flag, and repeated calls
    // register nothing twice.
    static bool done = false;
    if (done) return;
    done = true;
    Recorder::registerType(TypeRegistry::global());
    Sequencer::registerType(TypeRegistry::global());
    Strict::registerType(TypeRegistry::global());
    PingTarget::registerType(TypeRegistry::global());
    PingSender::registerType(TypeRegistry::global());
}

} // namespace ly::test
