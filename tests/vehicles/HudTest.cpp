// The free yard's HUD fits the moment: nothing but the buttons while the engines are off, the
// instruments while driving, the crane panel and load display in crane operation, lit buttons
// for what is on, a load's release button only while it hangs; the chase camera follows the
// machine that is driven; and the key hints on screen are the README's list.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cameras/Rotate90Degrees.h"
#include "crane/Props.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicles/HudModes.h"
#include "vehicles/ONOFFTruckCrane.h"
#include "vehicles/Probe.h"

namespace ly::test {
namespace {

// Both tests here advance the game in 0.02 s frames, so g.frames(2, kStep) is 0.04 s of game time.
constexpr float kStep = 0.02f;

// A copy of three visibility readings taken at one moment. Keeping them by value lets idle,
// driving and crane stay comparable after the game has moved on.
struct Shown {
    bool instruments, cranePanel, loadDisplay;
};

// One game is walked through engines off, truck running, carrier running, crane operation and a
// hung load. Each stage starts from the state the one before it left, so the order of the blocks
// matters.
TEST(Hud, PanelsFollowTheModeAndButtonsShowWhatIsOn) {
    HeadlessGame g;
    g.loadNamed("serbest");
    g.frames(2, kStep);
    auto* power = g.get<ONOFFTruckCrane>("/Controls");
    auto* modes = g.get<HudModes>("/Controls");
    auto shown = [&] {
        // The panel is read through its Buttons child because /CranePanel itself stays active
        // while the engines are off.
        return Shown{g.find("/DrivingHud/Instruments")->activeInHierarchy(), g.find("/CranePanel/Buttons")->activeInHierarchy(),
                     g.find("/LoadDisplay")->activeInHierarchy()};
    };
    // Only the green channel is compared with the mode's onColor, so the test tells on from off
    // only while the two colours differ in green.
    auto lit = [&](const char* button) { return g.get<Image>(std::string("/DrivingHud/Engines/") + button)->color.g == modes->onColor.g; };
    auto chased = [&] { return g.get<Rotate90Degrees>("/MainCamera")->targetObject.get(); };

    Shown idle = shown();
    EXPECT_FALSE(idle.instruments || idle.cranePanel || idle.loadDisplay) << "engines off: only the buttons";
    EXPECT_FALSE(lit("TruckEngine"));
    EXPECT_TRUE(g.find("/CranePanel")->activeInHierarchy()) << "the panel's own flag is still worked out";

    // StartTruck is a toggle: this call starts the engine, and the same call further down stops
    // it.
    power->StartTruck();
    g.frames(2, kStep);
    Shown driving = shown();
    EXPECT_TRUE(driving.instruments);
    EXPECT_FALSE(driving.cranePanel);
    EXPECT_TRUE(lit("TruckEngine"));
    EXPECT_EQ(chased(), g.find("/Truck/truckCam"));

    power->StartTruck(); // off again, then the crane carrier and crane operation
    power->StartCrane();
    g.frames(2, kStep);
    EXPECT_EQ(chased(), g.find("/TruckCrane/craneCam")) << "the chase follows the carrier now";
    EXPECT_TRUE(shown().instruments);
    // Crane operation is switched on directly here instead of through the Tab key.
    power->vincaktif();
    g.frames(2, kStep);
    Shown crane = shown();
    EXPECT_FALSE(crane.instruments) << "the view ahead is free while the crane works";
    EXPECT_FALSE(g.find("/DrivingHud/Help")->activeInHierarchy()) << "the crane's hints instead";
    EXPECT_TRUE(g.find("/CranePanel/Help")->activeInHierarchy());
    EXPECT_TRUE(crane.cranePanel && crane.loadDisplay);
    EXPECT_TRUE(lit("CraneEngine") && lit("CraneOn"));
    EXPECT_FALSE(lit("TruckEngine"));

    // A load's release button only while that load hangs on the hook.
    EXPECT_FALSE(g.find("/Crate/Controls/Detach")->activeSelf());
    // The hook sits at the end of the boom's node chain, so the load is placed from the hook's
    // world position, not its local one.
    Node* hook = g.find("/TruckCrane/Superstructure/BoomPivot/Section1/Section2/Section3/Section4/BoomHead/Hook");
    g.find("/Crate/Load")->setPosition(hook->position() - Vec3(0, 2, 0)); // slung under the hook
    g.frames(1, kStep);
    // bagla hangs the load and kes lets it go. A frame runs after each call before the button is
    // read, so the per-frame updates have seen the change.
    g.get<Props>("/Crate/Load")->bagla();
    g.frames(1, kStep);
    EXPECT_TRUE(g.find("/Crate/Controls/Detach")->activeSelf());
    // Hanging the crate must not bring up the other load's button.
    EXPECT_FALSE(g.find("/PipeBundle/Controls/Detach")->activeSelf());
    g.get<Props>("/Crate/Load")->kes();
    g.frames(1, kStep);
    EXPECT_FALSE(g.find("/Crate/Controls/Detach")->activeSelf());
}

// The check runs both ways: each hint in the JSON must appear in the README and on screen, and the
// final count shows that the README holds no extra entry.
TEST(Hud, KeyHintsOnScreenAreTheReadmesList) {
    std::ifstream hintsFile(std::string(LIFTYARD_SOURCE_DATA) + "/config/key_hints.json");
    nlohmann::json hints = nlohmann::json::parse(hintsFile);
    std::ifstream readmeFile(std::string(LIFTYARD_SOURCE_DATA) + "/../README.md");
    std::stringstream readme;
    readme << readmeFile.rdbuf();
    std::string doc = readme.str();
    size_t section = doc.find("### Key hints on screen");
    // This has to stop the test, because substr with npos as its start would throw.
    ASSERT_NE(section, std::string::npos);
    // The section runs up to the next line that starts with #. If there is none, the length is
    // huge and substr stops at the end of the document.
    std::string list = doc.substr(section, doc.find("\n#", section + 1) - section);

    HeadlessGame g;
    g.loadNamed("serbest");
    g.frames(1, kStep);
    int listed = 0;
    for (auto [kind, plate] : {std::pair{"driving", "/DrivingHud/Help"}, std::pair{"crane", "/CranePanel/Help"}}) {
        SCOPED_TRACE(kind);
        // One inner array is one line on the plate: entry 0 goes to Line0, entry 1 to Line1.
        for (size_t i = 0; i < hints[kind].size(); ++i) {
            std::string onScreen;
            for (auto& h : hints[kind][i]) {
                std::string keys = h["keys"], hint = h["hint"], means = h["means"];
                // The closing newline makes the whole entry match, not just its beginning. The
                // list is cut before the newline in front of the next heading, so the last entry
                // needs a blank line after it.
                EXPECT_NE(list.find("- `" + keys + "` " + hint + " — " + means + "\n"), std::string::npos) << keys;
                // Hints that share a line are joined by two spaces, with one space between the
                // keys and their hint.
                onScreen += (onScreen.empty() ? "" : "  ") + keys + " " + hint;
                ++listed;
            }
            auto* line = g.get<Text>(std::string(plate) + "/Line" + std::to_string(i));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text, onScreen);
        }
    }
    size_t items = 0;
    // Counts entries by their line start. A hint that stands on both plates was counted twice in
    // listed, so the README must list it twice as well.
    for (size_t at = list.find("\n- `"); at != std::string::npos; at = list.find("\n- `", at + 1)) ++items;
    EXPECT_EQ(items, size_t(listed)) << "the README lists no key the HUD does not";
}

} // namespace
} // namespace ly::test
