/*
 * Runs small input scripts through a headless game and checks what game code sees on each frame. A
 * script is parsed from text, then hooked in as the engine's feedInput, which applies it as the
 * frames run. Key edges are read back by a probe component, axes from the engine's input, and
 * calls from the journal that the recorder components share. The last two tests need no game: they
 * check parse errors and the key name table.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/InputScript.h"
#include "core/TestBehaviours.h"
#include "platform/Input.h"
#include "support/Headless.h"

using namespace ly;
using namespace ly::test;

namespace {
// Records, per frame, what the game sees of one key.
class KeyProbe : public Behaviour {
public:
    // One entry per frame, so seen[0] belongs to frame 1 of the script.
    std::vector<std::string> seen;
    void onFrame() override {
        std::string s;
        if (Input::pressed(Key::A)) s += "P";
        if (Input::held(Key::A)) s += "H";
        if (Input::released(Key::A)) s += "R";
        seen.push_back(s.empty() ? "-" : s);
    }
    static void registerType(TypeRegistry& r) { r.add<KeyProbe>("TestKeyProbe"); }
};

InputScript parsed(const std::string& text) {
    InputScript s;
    std::string err;
    EXPECT_TRUE(s.parse(text, "in.txt", err)) << err;
    return s;
}
} // namespace

TEST(InputScript, KeysArePressedHeldAndReleasedOnTheirFrames) {
    registerTestTypes();
    KeyProbe::registerType(TypeRegistry::global());
    HeadlessGame g;
    g.load(R"({"objects": [{"name": "K", "components": [{"type": "TestKeyProbe"}]}]})");
    InputScript script = parsed("2 down A\n4 up A\n6 tap A\n# a comment\n\n9 down A\n9 up A\n");
    // The script is captured by reference and has to outlive the frames that run below.
    g.engine().feedInput = [&](Engine& e) { script.apply(e); };
    g.frames(10);
    auto* p = g.get<KeyProbe>("/K");
    // Frames 1 to 10; a key down and up between two frames is pressed and released, not held.
    EXPECT_EQ(p->seen, (std::vector<std::string>{"-", "PH", "H", "R", "-", "PH", "R", "-", "PR", "-"}));
}

TEST(InputScript, AxesRampAndCallsReachOperations) {
    registerTestTypes();
    HeadlessGame g;
    g.load(R"({"objects": [{"name": "A", "components": [{"type": "TestRecorder", "label": "A"}]}]})");
    // The journal is shared between tests, so older entries must go before this test searches it.
    Recorder::journal().clear();
    InputScript script = parsed("1 down D\n2 call /A TestRecorder.say hello world\n3 call /A TestRecorder.ping\n"
                                "5 axis Vertical 0.5\n5 mouse 10 -4\n");
    g.engine().feedInput = [&](Engine& e) { script.apply(e); };
    g.frames(3, 0.1f);
    EXPECT_NEAR(g.engine().input().axis("Horizontal"), 0.9f, 1e-5f); // 3 per second over 3 frames
    g.frames(2, 0.1f);
    // Two more frames would bring the ramp to 1.5, but it stops at 1.
    EXPECT_NEAR(g.engine().input().axis("Horizontal"), 1.0f, 1e-6f);
    // Already 0.5 in the frame that sets it, where a ramp of 3 per second would have reached only
    // 0.3.
    EXPECT_NEAR(g.engine().input().axis("Vertical"), 0.5f, 1e-6f);
    // The script moves the mouse by 10 and -4 in frame 5, the last one run; the axes read a tenth
    // of that.
    EXPECT_NEAR(g.engine().input().axis("Mouse X"), 1.0f, 1e-6f);
    EXPECT_NEAR(g.engine().input().axis("Mouse Y"), -0.4f, 1e-6f);
    auto& j = Recorder::journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "A:say hello world"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "A:ping"), j.end());
}

TEST(InputScript, BadLinesNameFileAndLine) {
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"x down A", "in.txt:1: expected a frame number (1 or more), got \"x\""},
        {"1 down A\n3 jump", "in.txt:2: unknown verb \"jump\""},
        {"3 down Foo", "in.txt:1: unknown key \"Foo\""},
        {"3 drag /UI/Wheel 5", "in.txt:1: wrong number of arguments for drag"},
        {"0 down A", "in.txt:1: expected a frame number (1 or more), got \"0\""},
        {"2 call /A ping", "in.txt:1: call needs PATH Type.method [TEXT]"},
    };
    for (auto& c : cases) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.parse(c.text, "in.txt", err)) << c.text;
        EXPECT_EQ(err, c.error);
    }
}

TEST(InputScript, EveryKeyHasItsOwnName) {
    std::set<std::string> names;
    for (size_t i = 0; i < size_t(Key::Count); ++i) {
        const char* n = Input::keyName(Key(i));
        EXPECT_TRUE(names.insert(n).second) << n;
        EXPECT_EQ(Input::keyFromName(n), Key(i));
    }
    EXPECT_EQ(Input::keyFromName("X"), Key::X);
    EXPECT_EQ(Input::keyFromName("PageUp"), Key::PageUp);
    // Key::Count doubles as the answer for an unknown name, so it must never be a real key.
    EXPECT_EQ(Input::keyFromName("Nope"), Key::Count);
}
