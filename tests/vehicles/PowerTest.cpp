// The power and mode controller: engine interlock and start sequence, headlights, indicators,
// crane operation, the camera choice and the second trailer body.
#include <gtest/gtest.h>

#include "cameras/CameraOrbitCar.h"
#include "crane/CraneController.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/ONOFFTruckCrane.h"
#include "vehicles/Probe.h"
#include "vehicles/Trailer.h"

namespace ly::test {
namespace {

// Both carriers, the crane with its hook and panel, the two cameras, lamps, icons and the
// trailer bodies; every reference the controller needs.
const char* kPowerScene = R"({"objects": [
  {"name": "Keys", "components": [{"type": "KeyController"}]},
  {"name": "Power", "components": [{"type": "ONOFFTruckCrane",
    "keyControllerScript": "/Keys",
    "startEngine": "audio/engine_start.wav", "stopEngine": "audio/engine_stop.wav",
    "cameraCranTruck": "/MainCam", "camCabine": "/CabCam", "cameraOrbitCarScript": "/MainCam",
    "materialTruck": "materials/lamp_truck.json", "materialCrane": "materials/lamp_crane.json",
    "headlights_Truck": ["/Truck/HeadL", "/Truck/HeadR"], "turnIndicatorTruck": ["/Truck/Ind"],
    "carControllerTruck": "/Truck", "sound_Truck": "/Truck",
    "com1": "/Truck/Com1", "dop1": "/Trailer/Dop1", "dop2": "/Trailer/Dop2",
    "trailer2": "/Trailer/Body2", "trailerTruck": "/Trailer",
    "trailer2Image": "/Hud/T2", "iconFrame": "/Hud/Frame",
    "headlights_Crane": ["/Crane/HeadL", "/Crane/HeadR"], "turnIndicatorCrane": ["/Crane/Ind"],
    "carControllerCrane": "/Crane", "sound_Crane": "/Crane",
    "craneControllerScript": "/Crane/Boom",
    "headlightsImage": "/Hud/Head", "turnIndicatorImage": "/Hud/Ind",
    "turnIndicatorSound": "audio/indicator_tick.wav",
    "craneController": "/Crane/Boom", "InfoPanelCraneScript": "/Panel"}]},
  {"name": "Truck", "components": [
    {"type": "CarControllerTruck", "enabled": false, "keyControllerScript": "/Keys"},
    {"type": "AudioSource", "clip": "audio/engine_idle.wav", "loop": true}],
   "children": [
    {"name": "HeadL", "components": [{"type": "Light", "enabled": false}]},
    {"name": "HeadR", "components": [{"type": "Light", "enabled": false}]},
    {"name": "Ind", "components": [{"type": "Light", "enabled": false}]},
    {"name": "Com1", "components": [{"type": "BoxCollider", "enabled": false}]}]},
  {"name": "Crane", "components": [
    {"type": "CarControllerCrane", "enabled": false, "keyControllerScript": "/Keys"},
    {"type": "AudioSource", "clip": "audio/engine_idle.wav", "loop": true}],
   "children": [
    {"name": "HeadL", "components": [{"type": "Light", "enabled": false}]},
    {"name": "HeadR", "components": [{"type": "Light", "enabled": false}]},
    {"name": "Ind", "components": [{"type": "Light", "enabled": false}]},
    {"name": "Boom", "components": [{"type": "CraneController", "keyControllerScript": "/Keys",
      "oNOFFTruckCraneScripr": "/Power", "InfoPanelCraneScript": "/Panel", "hook": "/Hook"}]}]},
  {"name": "Hook", "position": [0, 30, 0], "components": [
    {"type": "RigidBody", "isKinematic": true, "useGravity": false}]},
  {"name": "Panel", "components": [{"type": "InfoPanelCrane", "textStartCrane": "/Panel/Mode"}],
   "children": [{"name": "Mode", "components": [{"type": "UiRect"}, {"type": "Text"}]}]},
  {"name": "MainCam", "components": [{"type": "Camera"}, {"type": "AudioSource"},
    {"type": "CameraOrbitCar", "keyControllerScript": "/Keys"}]},
  {"name": "CabCam", "components": [{"type": "Camera", "enabled": false}]},
  {"name": "Trailer", "components": [{"type": "Trailer", "keyControllerScript": "/Keys",
      "oNOFFTruckCraneScript": "/Power"}],
   "children": [{"name": "Dop1"}, {"name": "Dop2"}, {"name": "Body2", "active": false}]},
  {"name": "Hud", "children": [
    {"name": "Head", "components": [{"type": "UiRect"}, {"type": "Image"}]},
    {"name": "Ind", "components": [{"type": "UiRect"}, {"type": "Image"}]},
    {"name": "T2", "components": [{"type": "UiRect"}, {"type": "Image", "enabled": false}]},
    {"name": "Frame", "components": [{"type": "UiRect"}, {"type": "Image", "enabled": false}]}]}
]})";

// The fixture for the power cases: a fresh game with the scene above, and short readers for the
// state the cases check. The controller pointer belongs to the game g, so it must not be used
// after the fixture is gone.
struct PowerGame {
    HeadlessGame g;
    ONOFFTruckCrane* power;
    PowerGame() {
        g.load(std::string(kPowerScene));
        power = g.get<ONOFFTruckCrane>("/Power");
        // Lamp materials are shared assets: start every case with the lamps dark.
        for (auto* m : {power->materialTruck.get(), power->materialCrane.get()})
            if (m) m->disableKeyword("_EMISSION");
        // One frame runs before a case touches anything, so each case starts from a scene that has
        // already been updated once.
        g.frames(1);
    }
    // Reads a controller field by its registered name, private ones included. A name that is not
    // registered fails the test and yields a dummy value instead of crashing.
    bool flag(const char* name) { return fieldOf<bool>(power, name); }
    bool lit(const char* path) { return g.get<Light>(path)->enabled(); }
    // The icons show their state by opacity: in these cases 50 is dim and 255 is full.
    uint8_t iconAlpha(const char* path) { return g.get<Image>(path)->color.a; }
    // The engine start clip and the indicator tick both play through this one source on the main
    // camera, so its one-shot count and its playing state show what the controller has sounded.
    AudioSource* cameraSound() { return g.get<AudioSource>("/MainCam"); }
    CraneController* crane() { return g.get<CraneController>("/Crane/Boom"); }
    std::string panelText() { return g.get<Text>("/Panel/Mode")->text; }
};

// Runs the same script with the truck first and with the crane carrier first. Expectations are
// written as truckFirst or its negation, so one set of lines covers both orders.
TEST(Power, OnlyOneEngineRuns) {
    for (bool truckFirst : {true, false}) {
        SCOPED_TRACE(truckFirst ? "truck first" : "crane first");
        PowerGame p;
        auto* truck = p.g.get<CarControllerTruck>("/Truck");
        auto* crane = p.g.get<CarControllerCrane>("/Crane");
        auto* orbit = p.g.get<CameraOrbitCar>("/MainCam");
        if (truckFirst) p.power->StartTruck(); else p.power->StartCrane();
        // The orbit camera's flag is true after a truck start and false after a carrier start. It
        // is stored here so that a change made by the refused start would show.
        bool pivot = orbit->cameraCraneTruck;
        // Counted after the first start, so that engine's own start clip is already included and
        // any further one-shot must come from the refused call.
        int shots = p.cameraSound()->oneShotCount();
        // The other engine refuses: no sound, no flag, no camera change.
        if (truckFirst) p.power->StartCrane(); else p.power->StartTruck();
        EXPECT_EQ(truck->enabled(), truckFirst);
        EXPECT_EQ(crane->enabled(), !truckFirst);
        EXPECT_EQ(truck->keyHorn_Bool, truckFirst);
        EXPECT_EQ(crane->keyHorn_Bool, !truckFirst);
        // These two flags read the other way round from the engines: true means stopped and ready
        // to start, false means running. With the truck running, startTruck_Bool is false and
        // startCrane_Bool is still true.
        EXPECT_EQ(p.power->startTruck_Bool, !truckFirst);
        EXPECT_EQ(p.flag("startCrane_Bool"), truckFirst);
        EXPECT_EQ(orbit->cameraCraneTruck, pivot);
        EXPECT_EQ(pivot, truckFirst);
        EXPECT_EQ(p.cameraSound()->oneShotCount(), shots);
        // The Com1 collider is on only while the truck's engine runs. It goes off again with the
        // stop below, and stays off when the carrier runs.
        EXPECT_EQ(p.g.get<BoxCollider>("/Truck/Com1")->enabled(), truckFirst);
        // Stopping lets the other one start.
        if (truckFirst) p.power->StartTruck(); else p.power->StartCrane();
        EXPECT_FALSE(truck->enabled() || crane->enabled());
        EXPECT_FALSE(p.g.get<BoxCollider>("/Truck/Com1")->enabled());
        if (truckFirst) p.power->StartCrane(); else p.power->StartTruck();
        EXPECT_EQ(crane->enabled(), truckFirst);
        EXPECT_EQ(truck->enabled(), !truckFirst);
    }
}

// The engine's looping sound follows the start clip after a wait of game time. Frame lengths are
// chosen to land just short of half a second and then just past it.
TEST(Power, RunningSoundStartsAfterHalfASecondOfGameTime) {
    PowerGame p;
    auto* engine = p.g.get<AudioSource>("/Truck");
    p.power->StartTruck();
    EXPECT_EQ(p.cameraSound()->oneShotCount(), 1) << "the start clip plays at once";
    p.g.frames(5, 0.09f); // 0.45 s
    EXPECT_FALSE(engine->isPlaying());
    // With the time scale at 0, thirty frames of 0.1 s add nothing to the wait, which stays at
    // 0.45 s.
    Time::setTimeScale(0);
    p.g.frames(30, 0.1f);
    EXPECT_FALSE(engine->isPlaying()) << "a paused game holds the sequence";
    // The scale is set through a static call and not on this game object, so it is put back to 1.
    // The last 0.06 s then counts and brings the wait to 0.51 s.
    Time::setTimeScale(1);
    p.g.frames(1, 0.06f);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_FALSE(p.flag("startEngineIE_Bool")) << "disarmed once it has waited";
    // A stop re-arms it and silences the engine.
    p.power->StartTruck();
    EXPECT_FALSE(engine->isPlaying());
    // True means armed: the next start may run the wait again. The flag turned false once the wait
    // was over.
    EXPECT_TRUE(p.flag("startEngineIE_Bool"));
    // A start followed by a stop within the wait leaves the engine silent.
    p.power->StartTruck();
    p.power->StartTruck();
    // 0.8 s is well past the half second, so a wait that had survived the stop would have started
    // the sound by now.
    p.g.frames(40, 0.02f);
    EXPECT_FALSE(engine->isPlaying());
}

// Each press of F flips keyHeadlights_Bool, engine or not. True means the next press is a
// switch-on, and only that press needs a running engine.
TEST(Power, HeadlightsNeedARunningEngineToComeOnButStayOnAfterTheStop) {
    PowerGame p;
    tap(p.g, Key::F);
    EXPECT_FALSE(p.lit("/Truck/HeadL") || p.lit("/Crane/HeadL"));
    EXPECT_FALSE(p.flag("keyHeadlights_Bool")) << "the key state flips anyway";
    // This press also brings the key state back to true. Without it, the first press after the
    // engine start would count as switching off and the lamps would stay dark.
    tap(p.g, Key::F);
    EXPECT_EQ(p.iconAlpha("/Hud/Head"), 50) << "the second press switches off: icon dim";
    p.power->StartTruck();
    tap(p.g, Key::F);
    EXPECT_TRUE(p.lit("/Truck/HeadL") && p.lit("/Truck/HeadR"));
    EXPECT_FALSE(p.lit("/Crane/HeadL"));
    // The glow of the lamp glass is the material's _EMISSION keyword. Each carrier has its own
    // material, so the crane's must stay dark here.
    EXPECT_TRUE(p.power->materialTruck->isKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(p.power->materialCrane->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(p.iconAlpha("/Hud/Head"), 255);
    p.power->StartTruck();
    p.g.frames(3);
    EXPECT_TRUE(p.lit("/Truck/HeadL")) << "an engine stop leaves the lamps alone";
    EXPECT_TRUE(p.power->materialTruck->isKeywordEnabled("_EMISSION"));
    // The truck is stopped by now, so this shows that switching off needs no engine.
    tap(p.g, Key::F);
    EXPECT_FALSE(p.lit("/Truck/HeadL") || p.lit("/Truck/HeadR"));
    EXPECT_FALSE(p.power->materialTruck->isKeywordEnabled("_EMISSION"));
}

// keyTurnIndicator_Bool is true while the indicators are off and false while they blink. Each
// later step of 18 frames, or 0.36 s, moves the blinking on by one phase.
TEST(Power, IndicatorsKeepBlinkingThroughAnEngineStop) {
    PowerGame p;
    tap(p.g, Key::T);
    EXPECT_TRUE(p.flag("keyTurnIndicator_Bool")) << "no engine: the indicators cannot start";
    p.power->StartTruck();
    tap(p.g, Key::T);
    EXPECT_TRUE(p.lit("/Truck/Ind")) << "the first phase is the lit one";
    // The icon runs opposite to the lamps: dim at 50 while they are lit, full at 255 while they
    // are dark.
    EXPECT_EQ(p.iconAlpha("/Hud/Ind"), 50);
    EXPECT_TRUE(p.cameraSound()->isPlaying()) << "the tick runs";
    p.g.frames(18, 0.02f); // 0.36 s: dark phase
    EXPECT_FALSE(p.lit("/Truck/Ind"));
    EXPECT_EQ(p.iconAlpha("/Hud/Ind"), 255);
    p.g.frames(18, 0.02f);
    EXPECT_TRUE(p.lit("/Truck/Ind"));
    // Two more phases follow with the engine off: a dark one, which looks the same as before, and
    // then one in which the lamps would be lit if the engine ran.
    p.power->StartTruck(); // stop: the sequence keeps running
    p.g.frames(18, 0.02f);
    EXPECT_FALSE(p.lit("/Truck/Ind"));
    EXPECT_EQ(p.iconAlpha("/Hud/Ind"), 255);
    p.g.frames(18, 0.02f);
    EXPECT_FALSE(p.lit("/Truck/Ind")) << "no engine: the lamps stay dark";
    // The dim icon marks this as the lit phase, so the dark lamp is due to the stopped engine and
    // not to the timing.
    EXPECT_EQ(p.iconAlpha("/Hud/Ind"), 50) << "the icon keeps blinking";
    tap(p.g, Key::T); // stops it even with the engine off
    EXPECT_TRUE(p.flag("keyTurnIndicator_Bool"));
    EXPECT_FALSE(p.cameraSound()->isPlaying());
    bool phase = p.flag("turnIndicatorIE_Bool");
    p.g.frames(40, 0.02f);
    EXPECT_EQ(p.flag("turnIndicatorIE_Bool"), phase) << "stopped by name";
    // With the sequence stopped and the truck off, this press is refused just like the first one,
    // and the flag stays true.
    tap(p.g, Key::T);
    EXPECT_TRUE(p.flag("keyTurnIndicator_Bool")) << "cannot start again until an engine runs";
}

// Tab turns the crane on only if the carrier's engine runs and the hook's body is kinematic. Each
// condition is failed once on its own before both are met.
TEST(Power, CraneKeyNeedsTheCarrierRunningAndTheHookStowed) {
    PowerGame p;
    auto* carrier = p.g.get<CarControllerCrane>("/Crane");
    tap(p.g, Key::Tab);
    EXPECT_FALSE(p.crane()->onOffCrane_Bool) << "carrier engine off";
    p.power->StartCrane();
    p.g.get<RigidBody>("/Hook")->setKinematic(false);
    // The controller learns of the hook through the crane's per-frame report, so a frame must pass
    // between changing the body and pressing Tab. The same holds when the hook is made kinematic
    // again.
    p.g.frames(1); // the crane reports the hook's state every frame
    tap(p.g, Key::Tab);
    EXPECT_FALSE(p.power->checkOoOffCraneTruck);
    EXPECT_FALSE(p.crane()->onOffCrane_Bool) << "hook body not kinematic";
    p.g.get<RigidBody>("/Hook")->setKinematic(true);
    p.g.frames(1);
    tap(p.g, Key::Tab);
    EXPECT_TRUE(p.crane()->onOffCrane_Bool);
    // In crane operation blockCarController is false, the carrier's minPitch is 0.75 and the panel
    // shows D. After a regular switch-off they are true, 1 and P.
    EXPECT_FALSE(carrier->blockCarController);
    EXPECT_FLOAT_EQ(carrier->minPitch, 0.75f);
    EXPECT_EQ(p.panelText(), "D");
    // Stopping the carrier with the crane on parks it for good until the crane is switched off.
    p.power->StartCrane();
    // Stopping the carrier clears only the crane's own on flag. The carrier's block flag and pitch
    // keep their crane-operation values.
    EXPECT_FALSE(p.crane()->onOffCrane_Bool);
    EXPECT_FALSE(carrier->blockCarController);
    EXPECT_FLOAT_EQ(carrier->minPitch, 0.75f);
    p.power->StartCrane();
    // The key state still counts the crane as on, so this press switches it off and does not turn
    // it on. That is what finally restores the block flag, the pitch and the letter P.
    tap(p.g, Key::Tab);
    EXPECT_FALSE(p.crane()->onOffCrane_Bool);
    EXPECT_TRUE(carrier->blockCarController);
    EXPECT_FLOAT_EQ(carrier->minPitch, 1);
    EXPECT_EQ(p.panelText(), "P");
}

// No engine is started in this case: the two button calls act without the conditions that the Tab
// key has.
TEST(Power, CraneButtonsApplyUnconditionally) {
    PowerGame p;
    p.power->vincaktif();
    EXPECT_EQ(p.panelText(), "D");
    // A second call leaves the crane on but flips the panel's letter again, from D to P, so the
    // letter follows the number of calls and not the crane's state.
    p.power->vincaktif();
    EXPECT_TRUE(p.crane()->onOffCrane_Bool) << "still on";
    EXPECT_EQ(p.panelText(), "P") << "the panel's letter toggled twice";
    // Like the other key flags, this one is false while the crane is on and true once it is off.
    EXPECT_FALSE(p.flag("keyOnCrane_Bool"));
    p.power->vinckapali();
    EXPECT_FALSE(p.crane()->onOffCrane_Bool);
    EXPECT_TRUE(p.flag("keyOnCrane_Bool"));
}

TEST(Power, HookOutOnTheRopeTurnsTheCraneOnAtCarrierStart) {
    PowerGame p;
    // The flag is set by hand and no frame runs before the carrier starts, so no per-frame update
    // can change it in between.
    p.crane()->onHook_Bool = false;
    p.power->StartCrane();
    // The crane comes on from the carrier start alone, without a press of Tab.
    EXPECT_TRUE(p.crane()->onOffCrane_Bool);
}

// C swaps the main camera and the cabin camera. Entering the cabin is refused while the truck
// runs, but leaving it is not: the last press works with the engine on.
TEST(Power, CabinViewOnlyWhileTheTruckIsOff) {
    PowerGame p;
    auto* main = p.g.get<Camera>("/MainCam");
    auto* cab = p.g.get<Camera>("/CabCam");
    p.power->StartTruck();
    tap(p.g, Key::C);
    EXPECT_TRUE(main->enabled());
    EXPECT_FALSE(cab->enabled());
    p.power->StartTruck();
    tap(p.g, Key::C);
    EXPECT_FALSE(main->enabled());
    EXPECT_TRUE(cab->enabled());
    p.power->StartTruck(); // starting the truck does not leave the cabin view
    p.g.frames(2);
    EXPECT_TRUE(cab->enabled());
    tap(p.g, Key::C);
    EXPECT_TRUE(main->enabled());
    EXPECT_FALSE(cab->enabled());
}

// OnTrailer2 swaps the trailer's bodies and OnImageOnTraile shows or hides the two pictures. Both
// are toggles whose switch-on is guarded, while switching back is free.
TEST(Power, SecondTrailerBodySwapsInOnlyWithTheTruckRunningAndUncoupled) {
    PowerGame p;
    auto* trailer = p.g.get<Trailer>("/Trailer");
    Node* body2 = p.g.find("/Trailer/Body2");
    p.power->OnTrailer2();
    p.power->OnImageOnTraile();
    EXPECT_FALSE(body2->activeSelf()) << "truck engine off";
    EXPECT_FALSE(p.g.get<Image>("/Hud/T2")->enabled());
    p.power->StartTruck();
    // The flag reads the other way round: false means the trailer is coupled, true means it is
    // free.
    trailer->key_joinTrailer_Bool = false; // coupled
    p.power->OnTrailer2();
    EXPECT_FALSE(body2->activeSelf()) << "trailer coupled";
    trailer->key_joinTrailer_Bool = true;
    p.power->OnTrailer2();
    p.power->OnImageOnTraile();
    EXPECT_TRUE(body2->activeSelf());
    // Dop1 and Dop2 give way to the second body and come back when it is swapped out.
    EXPECT_FALSE(p.g.find("/Trailer/Dop1")->activeSelf() || p.g.find("/Trailer/Dop2")->activeSelf());
    EXPECT_TRUE(p.g.get<Image>("/Hud/T2")->enabled() && p.g.get<Image>("/Hud/Frame")->enabled());
    p.power->StartTruck(); // swapping back and hiding need no engine
    p.power->OnTrailer2();
    p.power->OnImageOnTraile();
    EXPECT_FALSE(body2->activeSelf());
    EXPECT_TRUE(p.g.find("/Trailer/Dop1")->activeSelf() && p.g.find("/Trailer/Dop2")->activeSelf());
    EXPECT_FALSE(p.g.get<Image>("/Hud/T2")->enabled());
    const auto& log = p.g.engine().logLines();
    // std::find compares whole lines, so the log must hold exactly these texts, not longer lines
    // that contain them.
    EXPECT_NE(std::find(log.begin(), log.end(), "acti"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "kapatti"), log.end());
}

} // namespace
} // namespace ly::test
