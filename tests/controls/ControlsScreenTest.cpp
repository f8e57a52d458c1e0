// The controls screen of the shipped menu, played through its buttons: a key rebound there is
// stored, comes back in a new run and moves the crane; keys that would act together are named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/GameTypes.h"
#include "app/InputScript.h"
#include "controls/BindingRules.h"
#include "controls/ControlsScreen.h"
#include "crane/CraneFixture.h"
#include "engine/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace ly;
using namespace ly::test;

namespace {
const std::string kPanel = "/Menu/ControlsPanel";


// A settings folder named after the process, so test processes running side by side don't share
// one. Declare it before the game that uses it: destruction runs in reverse, so the game is gone
// before the folder is removed.
struct TempStore {
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("liftyard-controls-" + std::to_string(::getpid()))).string();
    ~TempStore() { std::filesystem::remove_all(dir); }
};

// The shipped menu with a script played on it.
struct Menu {
    explicit Menu(const std::string& store) : game(HeadlessOptions::withStore(store)) {
        game.loadNamed("Giris");
    }
    // Plays a script and runs the given number of frames, which must reach past the script's last
    // line. Each line needs a frame number, a space and the action. At frame 60 the line "3 click
    // X" becomes "63 click X".
    void play(const std::string& text, int frames) {
        std::string err;
        long base = game.engine().time().frameCount;
        std::string shifted;
        // Script frames count from now, so a test can play several scripts in turn.
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            size_t sp = line.find(' ');
            shifted += std::to_string(base + std::stol(line.substr(0, sp))) + line.substr(sp) + "\n";
        }
        // A fresh script drops the lines of the one before. The ASSERT below leaves only this
        // function, so after a parse error the caller still goes on to its own checks.
        script = InputScript();
        ASSERT_TRUE(script.parse(shifted, "menu.txt", err)) << err;
        // The callback holds this object's address, so a Menu must stay where it was made while
        // frames run.
        game.engine().feedInput = [this](Engine& e) { script.apply(e); };
        game.frames(frames);
    }
    /// The settings panel slides in, then its controls button opens the screen.
    void openControls() {
        // The 60 frames let the slide finish, so that the next click finds the Controls button in
        // place.
        play("1 click /Menu/Main/SettingsButton\n", 60);
        play("1 click /Menu/SettingsPanel/Controls\n", 3);
    }
    std::string keyText(const std::string& page, const std::string& field) {
        return game.get<Text>(kPanel + "/Pages/" + page + "/" + field + "/Key/Text")->text;
    }
    std::string status() { return game.get<Text>(kPanel + "/Status")->text; }
    HeadlessGame game;
    InputScript script;
};

// The button that starts a capture. Its child Text, read by keyText, shows the key now bound.
std::string path(const std::string& page, const std::string& field) {
    return kPanel + "/Pages/" + page + "/" + field + "/Key";
}
} // namespace

TEST(ControlsScreen, AKeyReboundOnTheScreenIsStoredAndDrivesTheCraneInTheNextRun) {
    TempStore store;
    {
        // The block ends this game before the next one opens the same folder, so the second run
        // can know the new key only from what was stored.
        Menu m(store.dir);
        EXPECT_FALSE(m.game.find(kPanel)->activeSelf());
        m.openControls();
        // Tab, key button and key come in separate frames, so the page is open before its button
        // is clicked and the capture is running before X arrives.
        m.play("3 click " + kPanel + "/Tab1\n5 click " + path("Vinc", "arrowUp") + "\n7 tap X\n", 10);
        ASSERT_TRUE(m.game.find(kPanel)->activeInHierarchy());
        EXPECT_TRUE(m.game.find(kPanel + "/Pages/Vinc")->activeSelf());
        EXPECT_EQ(m.keyText("Vinc", "arrowUp"), "X");
        EXPECT_EQ(m.game.engine().settings().getString("bind.arrowUp", ""), "X");
        // Esc ends a capture and keeps the old key; a click is no key.
        m.play("1 click " + path("Vinc", "arrowDown") + "\n3 tap Escape\n5 tap Y\n", 8);
        // Y is tapped after Escape to show that the capture is really over: a capture still open
        // would have taken it.
        EXPECT_EQ(m.keyText("Vinc", "arrowDown"), "I");
        // A binding that wasn't changed leaves no entry in the store, so it goes on following the
        // record's own key.
        EXPECT_FALSE(m.game.engine().settings().has("bind.arrowDown"));
    }
    {
        HeadlessGame next(HeadlessOptions::withStore(store.dir));
        next.load(craneRig());
        next.frames(1, CraneRig::dt);
        auto* keys = next.get<KeyController>("/Keys");
        EXPECT_EQ(keys->arrowUp, Key::X);
        EXPECT_EQ(keys->arrowDown, Key::I);
        // The boom's angle about X, read from a field of the crane controller; it grows while
        // arrowUp's key is held.
        auto luff = [&] { return fieldOf<Vec3>(next.get<CraneController>("/Crane"), "myRotationArrow0").x; };
        // Holds the key for a number of frames, then runs one more so the release is seen before
        // the next key. Frames use the crane rig's time step.
        auto tap = [&](Key k, int frames) {
            next.engine().input().keyDown(k);
            next.frames(frames, CraneRig::dt);
            next.engine().input().keyUp(k);
            next.frames(1, CraneRig::dt);
        };
        tap(keys->onOffHook, 1); // the boom moves once the hook is out
        float before = luff();
        // K is arrowUp's default. It is tried first, so that the later movement can be put down to
        // X alone.
        tap(Key::K, 3); // the old key does nothing now
        EXPECT_FLOAT_EQ(luff(), before);
        tap(Key::X, 3);
        EXPECT_GT(luff(), before);
    }
}

TEST(ControlsScreen, LiveRecordsFollowTheScreenAtOnceEvenInAPausedLevel) {
    TempStore store;
    HeadlessGame g(HeadlessOptions::withStore(store.dir));
    // Both entries are written before the scene loads, because the stored bindings are applied as
    // it comes alive: one valid name and one that names no key.
    g.engine().settings().setString("bind.hook_AB", "RightControl");
    g.engine().settings().setString("bind.cargoCapture", "NoSuchKey");
    json scene = craneRig();
    scene["objects"].push_back({{"name", "ControlsPanel"}, {"prefab", "prefabs/ui/controls.json"}, {"active", false}});
    g.load(scene);
    g.frames(1);
    auto* keys = g.get<KeyController>("/Keys");
    EXPECT_EQ(keys->hook_AB, Key::RightControl);
    EXPECT_EQ(keys->cargoCapture, Key::P); // a stored name that is no key keeps the record's
    auto* screen = g.get<ControlsScreen>("/ControlsPanel");
    // Called while the panel is still inactive, so a reset doesn't depend on the screen being
    // open.
    screen->resetDefaults();
    EXPECT_EQ(keys->hook_AB, Key::LeftControl);
    // A reset removes the entry and doesn't store the default under it.
    EXPECT_FALSE(g.engine().settings().has("bind.hook_AB"));
    // Opened over a paused level (as from a pause panel), a new key reaches the record at once.
    g.engine().time().timeScale = 0;
    screen->open();
    screen->capture("cargoCapture");
    // Frames still run at time scale 0, and the capture takes the key in the next one without
    // waiting for game time to pass.
    g.engine().input().keyDown(Key::Return);
    g.frames(1);
    EXPECT_EQ(keys->cargoCapture, Key::Return);
}

TEST(ControlsScreen, ConflictsAreKeysThatWouldActTogether) {
    // No game is created in this test, so the types are registered by hand.
    registerAllTypes();
    struct Case {
        const char* what;
        // Fields to change from the defaults, as member pointers with their new keys; the other
        // fields keep their default keys.
        std::vector<std::pair<Key KeyController::*, Key>> set;
        std::vector<std::string> expected; // "KEY first second"
    };
    // The expected strings fix the order of the pairs and of the two names within a pair, which
    // isn't the order of the changes in set. Clashes are listed pair by pair, so three bindings on
    // one key give three entries. K is arrowUp's default and L is rotationCraneRight's, which is
    // why one change is enough for a clash.
    const std::vector<Case> cases{
        {"the default layout", {}, {}},
        {"two bindings on one key", {{&KeyController::arrowUp, Key::L}}, {"L rotationCraneRight arrowUp"}},
        {"an action on another chord's enable key", {{&KeyController::hookUp_A, Key::Z}},
         {"Z arrow_AB hookUp_A"}},
        {"two enable keys share a key", {{&KeyController::hook_AB, Key::Z}}, {}},
        {"a binding on a fixed key", {{&KeyController::handBrake, Key::R}}, {"R handBrake reload"}},
        {"the overlay key is shared, not a clash", {{&KeyController::supportsBL_AB, Key::F3}}, {}},
        {"a binding read by nothing", {{&KeyController::rotationHookLeft, Key::K}}, {}},
        {"three on one key", {{&KeyController::beepSound, Key::K}, {&KeyController::turning, Key::K}},
         {"K beepSound turning", "K beepSound arrowUp", "K turning arrowUp"}},
    };
    for (auto& c : cases) {
        // A new record for each case, so changes don't carry over.
        KeyController keys;
        for (auto& [field, key] : c.set) keys.*field = key;
        std::vector<std::string> got;
        for (auto& x : BindingRules::conflicts(keys))
            got.push_back(std::string(Input::keyName(x.key)) + " " + x.first + " " + x.second);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(ControlsScreen, AClashIsShownRedAndNamedInThePlayersLanguage) {
    TempStore store;
    Menu m(store.dir);
    // Set before the screen opens, so that its texts come up in English.
    m.game.engine().settings().setString("language", "en");
    m.openControls();
    m.play("3 click " + path("Arac", "beepSound") + "\n5 tap K\n", 8);
    auto* img = m.game.get<Image>(path("Arac", "beepSound"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(img->color, (Color32{168, 50, 50, 255}));
    // K already lowers the boom by default. The status line uses the players' labels, not the
    // field names beepSound and arrowUp that the rules report.
    EXPECT_EQ(m.status(), "Keys that act together: K: Horn / Lower the boom");
    m.play("1 click " + kPanel + "/Reset\n", 3);
    // The reset gives the horn its B back, and the clash check runs again without the screen being
    // reopened.
    EXPECT_EQ(m.status(), "Every key has one job.");
    EXPECT_EQ(m.keyText("Arac", "beepSound"), "B");
    m.play("1 click " + kPanel + "/Language\n", 3);
    EXPECT_EQ(m.game.engine().settings().getString("language", ""), "tr");
    // The language button goes from English to Turkish, and the status already on show is
    // rewritten at once.
    EXPECT_EQ(m.status(), "Her tuşun tek bir işi var.");
    EXPECT_EQ(m.game.get<Text>(kPanel + "/Language/Value")->text, "Türkçe");
    m.play("1 click " + kPanel + "/Close\n", 3);
    EXPECT_FALSE(m.game.find(kPanel)->activeSelf());
}
