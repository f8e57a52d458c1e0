/*
 * Decides which of two vehicles has power and switches what depends on it: drive, engine sound,
 * lights, camera, crane operation and the second trailer body. StartTruck and StartCrane are
 * toggles that exclude each other through the two onBlock flags, and the startEngineIE_Sound flags
 * they set tell the light code whose lamps to light. onFrame polls four keys, each with its own
 * handler. Two timed sequences run beside the frames, one for the starter and one for the
 * blinking. Several flags hold what the next call will do, not the present state: startTruck_Bool
 * is true while the truck is off.
 */
#include "vehicles/ONOFFTruckCrane.h"

#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/KeyController.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Node.h"
#include "platform/PivotChoice.h"
#include "platform/ui/Image.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/CraneOperation.h"
#include "vehicles/CranePanel.h"
#include "vehicles/Trailer.h"

namespace ly {

namespace {
constexpr const char* kEmission = "_EMISSION";
constexpr float kCraneIdlePitch = 0.75f; // engine pitch at rest while the crane works
constexpr float kDriveIdlePitch = 1.0f;

// The count limits how far into the list the switch reaches; a null entry is skipped but still
// uses up its place.
void setLamps(const std::vector<Ref<Light>>& lamps, bool on, size_t count = SIZE_MAX) {
    for (size_t i = 0; i < lamps.size() && i < count; ++i)
        if (lamps[i]) lamps[i]->setEnabled(on);
}
void setEmission(const Asset<Material>& m, bool on) {
    if (!m) return;
    if (on) m->enableKeyword(kEmission);
    else m->disableKeyword(kEmission);
}
void setShown(const Ref<Image>& image, bool on) {
    if (image) image->setEnabled(on);
}
} // namespace

void ONOFFTruckCrane::registerType(TypeRegistry& r) {
    LY_TYPE(r, ONOFFTruckCrane)
        LY_FIELDS(keyControllerScript, startEngine, stopEngine)
        LY_STATE(startEngineIE_Bool)
        LY_FIELDS(cameraCranTruck, camCabine, cameraOrbitCarScript, materialTruck,
                  headlights_Truck, turnIndicatorTruck, carControllerTruck, sound_Truck)
        LY_STATE(startEngineIE_Sound_Truck)
        LY_FIELD(startTruck_Bool)
        LY_STATE(onBlockTruck_Bool)
        LY_FIELDS(com1, dop1, dop2, trailer2)
        LY_STATE(OnTrailer2_Bool)
        LY_FIELDS(trailerTruck, trailer2Image, iconFrame)
        LY_STATE(OnImageOnTraile2)
        LY_FIELDS(materialCrane, headlights_Crane, turnIndicatorCrane, carControllerCrane,
                  sound_Crane)
        LY_STATES(startEngineIE_Sound_Crane, startCrane_Bool, onBlockCrane_Bool, keyOnCrane_Bool)
        LY_FIELD(craneControllerScript)
        LY_STATE(onCameraCabine_Bool)
        LY_FIELDS(checkOoOffCraneTruck, headlightsImage, turnIndicatorImage)
        LY_STATES(keyHeadlights_Bool, keyTurnIndicator_Bool)
        LY_FIELD(turnIndicatorSound)
        LY_STATES(turnIndicatorIE_Bool, turnIndicatorIE_Start_Bool)
        LY_FIELDS(craneController, InfoPanelCraneScript)
        LY_METHODS(StartTruck, StartCrane, vincaktif, vinckapali, OnTrailer2, OnImageOnTraile,
                   HeadlightsON, HeadlightsOFF, TurnIndicatorIEOn, CheckONHook);
}

// Null without a camera or without a source on it, so callers test the result before use.
AudioSource* ONOFFTruckCrane::cameraSound() const {
    return cameraCranTruck ? cameraCranTruck->getComponent<AudioSource>() : nullptr;
}

void ONOFFTruckCrane::playOnCamera(const Asset<AudioClip>& clip) {
    if (auto* s = cameraSound()) s->playOneShot(clip, 1);
}

// Only the alpha changes: 50 of 255 leaves a faint icon at about a fifth of full opacity.
void ONOFFTruckCrane::setIcon(Image* icon, bool lit) {
    if (icon) icon->color = Color32{255, 255, 255, uint8_t(lit ? 255 : 50)};
}

// ---- engines ----

void ONOFFTruckCrane::StartTruck() {
    if (startTruck_Bool) {
        // onBlockCrane_Bool is true while the crane carrier is off. Returning before any flag
        // changes leaves the truck ready to start on a later call.
        if (!onBlockCrane_Bool) return; // only one engine runs at a time
        // The sound flag may be set after the sequence is started, because StartEngineIE reads it
        // only once its half second has passed.
        startSequence("StartEngineIE", StartEngineIE());
        startEngineIE_Sound_Truck = true;
        onBlockTruck_Bool = false;
        if (carControllerTruck) carControllerTruck->setEnabled(true);
        if (com1) com1->setEnabled(true);
        if (carControllerTruck) carControllerTruck->keyHorn_Bool = true;
        startTruck_Bool = false;
        if (cameraOrbitCarScript) cameraOrbitCarScript->followTruck(true);
        turnIndicatorIE_Start_Bool = true;
    } else {
        if (carControllerTruck) carControllerTruck->setEnabled(false);
        // Cleared so that a starter sequence still in its wait does not begin the running sound of
        // an engine already switched off.
        startEngineIE_Sound_Truck = false;
        // Arms StartEngineIE again; its loop body is skipped while this flag is false.
        startEngineIE_Bool = true;
        if (com1) com1->setEnabled(false);
        if (sound_Truck) sound_Truck->stop();
        playOnCamera(stopEngine);
        onBlockTruck_Bool = true;
        if (carControllerTruck) carControllerTruck->keyHorn_Bool = false;
        startTruck_Bool = true;
        turnIndicatorIE_Start_Bool = false;
    }
}

// Mirrors StartTruck for the crane carrier, and also flips the crane panel and looks at the hook.
// The start branch clears onBlockCrane_Bool, which makes StartTruck return early until the carrier
// is stopped.
void ONOFFTruckCrane::StartCrane() {
    if (startCrane_Bool) {
        if (!onBlockTruck_Bool) return; // only one engine runs at a time
        startSequence("StartEngineIE", StartEngineIE());
        startEngineIE_Sound_Crane = true;
        onBlockCrane_Bool = false;
        if (carControllerCrane) carControllerCrane->setEnabled(true);
        if (carControllerCrane) carControllerCrane->keyHorn_Bool = true;
        turnIndicatorIE_Start_Bool = true;
        if (cameraOrbitCarScript) cameraOrbitCarScript->followTruck(false);
        togglePanel();
        CheckONHook();
        startCrane_Bool = false;
    } else {
        if (carControllerCrane) carControllerCrane->setEnabled(false);
        startEngineIE_Sound_Crane = false;
        startEngineIE_Bool = true;
        if (sound_Crane) sound_Crane->stop();
        playOnCamera(stopEngine);
        onBlockCrane_Bool = true;
        if (carControllerCrane) carControllerCrane->keyHorn_Bool = false;
        turnIndicatorIE_Start_Bool = false;
        if (craneController) craneController->setOnOffCrane(false);
        // The second flip undoes the one made at the start, so the panel is back as it was before
        // the engine ran.
        togglePanel();
        startCrane_Bool = true;
    }
}

// Both panel calls are toggles without an on or off argument. They must stay paired, one call per
// start and one per stop, or the panel would show the opposite of the engine's state.
void ONOFFTruckCrane::togglePanel() {
    if (!InfoPanelCraneScript) return;
    InfoPanelCraneScript->PanelCrane();
    InfoPanelCraneScript->IconPanelCrane();
}

void ONOFFTruckCrane::CheckONHook() {
    // A hook left out on its rope keeps the crane's controls alive after a restart.
    if (craneControllerScript && !craneControllerScript->hookStowed())
        craneControllerScript->setOnOffCrane(true);
}

// Plays the starter, then half a second later the running sound of whichever engine is on. The
// loop makes one pass, since the flag it tests is cleared at the end.
Sequence ONOFFTruckCrane::StartEngineIE() {
    while (startEngineIE_Bool) {
        playOnCamera(startEngine);
        co_await wait(0.5f);
        // Read after the wait: the running sound follows the engines as they are now.
        if (startEngineIE_Sound_Truck && sound_Truck) sound_Truck->play();
        if (startEngineIE_Sound_Crane && sound_Crane) sound_Crane->play();
        startEngineIE_Bool = false;
    }
}

// ---- per frame ----

void ONOFFTruckCrane::onFrame() {
    // The four handlers below use keyControllerScript without testing it, so this check covers
    // them all.
    if (!keyControllerScript) return;
    cameraKey();
    headlightKey();
    indicatorKey();
    craneKey();
}

void ONOFFTruckCrane::cameraKey() {
    // onCameraCabine_Bool is true while the outside view is on, so it tells which way the next
    // press switches.
    if (!Input::pressed(keyControllerScript->cameraCraneA_B)) return;
    // The cabin view can be entered only while the truck's engine is off; leaving it always works.
    if (onCameraCabine_Bool && onBlockTruck_Bool) {
        if (cameraCranTruck) cameraCranTruck->setEnabled(false);
        if (camCabine) camCabine->setEnabled(true);
        onCameraCabine_Bool = false;
    } else if (!onCameraCabine_Bool) {
        if (cameraCranTruck) cameraCranTruck->setEnabled(true);
        if (camCabine) camCabine->setEnabled(false);
        onCameraCabine_Bool = true;
    }
}

void ONOFFTruckCrane::headlightKey() {
    if (!Input::pressed(keyControllerScript->headlinghts)) return;
    if (keyHeadlights_Bool) {
        HeadlightsON();
        keyHeadlights_Bool = false;
    } else {
        HeadlightsOFF();
        keyHeadlights_Bool = true;
    }
}

// Switching on needs a running engine, which turnIndicatorIE_Start_Bool records; switching off has
// no such condition, so a blinking indicator can be cancelled after the engine has stopped.
void ONOFFTruckCrane::indicatorKey() {
    if (!Input::pressed(keyControllerScript->turning)) return;
    if (keyTurnIndicator_Bool && turnIndicatorIE_Start_Bool) {
        // Started under a name because the cancelling branch stops it by that same name.
        startSequence("TurnIndicatorIE", TurnIndicatorIE());
        if (auto* s = cameraSound()) {
            s->setClip(turnIndicatorSound);
            s->play();
        }
        keyTurnIndicator_Bool = false;
    } else if (!keyTurnIndicator_Bool) {
        // The sequence ends first, then the lamps are darkened, because the cancel can fall in the
        // lit half of a blink. Both vehicles are cleared without asking which one was blinking.
        stopSequence("TurnIndicatorIE");
        setIcon(turnIndicatorImage, false);
        if (auto* s = cameraSound()) s->stop();
        setLamps(turnIndicatorTruck, false);
        setLamps(turnIndicatorCrane, false);
        keyTurnIndicator_Bool = true;
    }
}

void ONOFFTruckCrane::craneKey() {
    if (!Input::pressed(keyControllerScript->onOffCrane)) return;
    // The key works only while the crane carrier runs and the hook is stowed.
    if (startCrane_Bool || !checkOoOffCraneTruck) return;
    // keyOnCrane_Bool is true while the next press should switch crane operation on;
    // setCraneOperation flips it.
    if (keyOnCrane_Bool) vincaktif();
    else vinckapali();
}

// ---- crane operation ----

void ONOFFTruckCrane::vincaktif() { setCraneOperation(true); }
void ONOFFTruckCrane::vinckapali() { setCraneOperation(false); }

// Brings crane, carrier drive, panel and key flag over together. With on true, blockCarController
// becomes false, minPitch 0.75 and keyOnCrane_Bool false, so the next key press calls vinckapali
// and reverses it all.
void ONOFFTruckCrane::setCraneOperation(bool on) {
    if (craneControllerScript) craneControllerScript->setOnOffCrane(on);
    if (carControllerCrane) {
        carControllerCrane->blockCarController = !on; // parked while the crane works
        carControllerCrane->minPitch = on ? kCraneIdlePitch : kDriveIdlePitch;
    }
    if (craneController) craneController->setOnOffCrane(on);
    // StartCraneText is a toggle too, so each call here has to be a real change of mode.
    if (InfoPanelCraneScript) InfoPanelCraneScript->StartCraneText();
    keyOnCrane_Bool = !on;
}

// ---- lights ----

void ONOFFTruckCrane::HeadlightsON() {
    // The sound flags serve as the record of which engine is on. Since only one can be, one
    // vehicle's lamps are lit, and of those just the first two in its list.
    if (startEngineIE_Sound_Truck) {
        setLamps(headlights_Truck, true, 2);
        setEmission(materialTruck, true);
        setIcon(headlightsImage, true);
    }
    if (startEngineIE_Sound_Crane) {
        setLamps(headlights_Crane, true, 2);
        setEmission(materialCrane, true);
        setIcon(headlightsImage, true);
    }
}

// Clears both vehicles whatever engine runs now, because the power may have changed hands since
// the lamps were lit.
void ONOFFTruckCrane::HeadlightsOFF() {
    setLamps(headlights_Truck, false, 2);
    setLamps(headlights_Crane, false, 2);
    setEmission(materialTruck, false);
    setEmission(materialCrane, false);
    setIcon(headlightsImage, false);
}

// Has no end of its own and runs until indicatorKey stops it. Each pass flips the lamps, so a full
// blink takes two waits, 0.7 s.
Sequence ONOFFTruckCrane::TurnIndicatorIE() {
    for (;;) {
        TurnIndicatorIEOn();
        co_await wait(0.35f);
    }
}

void ONOFFTruckCrane::TurnIndicatorIEOn() {
    // The icon is faint while the lamps are lit and full while they are dark.
    if (turnIndicatorIE_Bool) {
        setIcon(turnIndicatorImage, false);
        if (startEngineIE_Sound_Truck) setLamps(turnIndicatorTruck, true);
        if (startEngineIE_Sound_Crane) setLamps(turnIndicatorCrane, true);
        turnIndicatorIE_Bool = false;
    } else {
        setIcon(turnIndicatorImage, true);
        // Darkening does not ask for a running engine, so lamps lit just before a stop still go
        // out on the next pass.
        setLamps(turnIndicatorTruck, false);
        setLamps(turnIndicatorCrane, false);
        turnIndicatorIE_Bool = true;
    }
}

// ---- second trailer body ----

void ONOFFTruckCrane::OnTrailer2() {
    // Without a trailerTruck this is false, which refuses the swap.
    bool uncoupled = trailerTruck && trailerTruck->key_joinTrailer_Bool;
    // Swaps dop1 and dop2 for trailer2 only while the truck runs and its trailer is uncoupled. The
    // way back below asks for neither, so the first body can be restored at any time.
    if (OnTrailer2_Bool && !startTruck_Bool && uncoupled) {
        if (dop1) dop1->setActive(false);
        if (dop2) dop2->setActive(false);
        if (trailer2) trailer2->setActive(true);
        OnTrailer2_Bool = false;
        Log::line("acti");
    } else if (!OnTrailer2_Bool) {
        if (dop1) dop1->setActive(true);
        if (dop2) dop2->setActive(true);
        if (trailer2) trailer2->setActive(false);
        OnTrailer2_Bool = true;
        Log::line("kapatti");
    }
}

// Shows the picture and its frame only while the truck runs, but unlike OnTrailer2 does not ask
// about the coupling. Hiding them again has no condition.
void ONOFFTruckCrane::OnImageOnTraile() {
    if (OnImageOnTraile2 && !startTruck_Bool) {
        setShown(trailer2Image, true);
        setShown(iconFrame, true);
        OnImageOnTraile2 = false;
    } else if (!OnImageOnTraile2) {
        setShown(trailer2Image, false);
        setShown(iconFrame, false);
        OnImageOnTraile2 = true;
    }
}

} // namespace ly
