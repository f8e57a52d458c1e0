#pragma once
/// The power and mode controller of the truck-crane yard: the two engines (only one may run),
/// their sounds and start sequence, headlights and turn indicators with their icons, the
/// exterior / cabin camera choice, crane operation on and off, and the second trailer body.
#include <vector>

#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflect.h"
#include "platform/Sequence.h"

namespace ly {

class AudioClip;
class AudioSource;
class BoxCollider;
class Camera;
class CarControllerCrane;
class CarControllerTruck;
class CraneOperation;
class CranePanel;
class Image;
class KeyController;
class Light;
class Material;
class PivotChoice;
class Trailer;

class ONOFFTruckCrane : public Behaviour {
public:
    Ref<KeyController> keyControllerScript; ///< cameraCraneA_B, headlinghts, turning, onOffCrane
    Asset<AudioClip> startEngine;
    Asset<AudioClip> stopEngine;
    Ref<Camera> cameraCranTruck;              ///< exterior camera; its sound source plays start, stop and ticks
    Ref<Camera> camCabine;                    ///< cabin camera
    Ref<PivotChoice> cameraOrbitCarScript;    ///< the exterior orbit camera: its pivot choice is written here
    Asset<Material> materialTruck;            ///< truck lamp material, "_EMISSION" while lit
    std::vector<Ref<Light>> headlights_Truck; ///< entries 0 and 1 are switched
    std::vector<Ref<Light>> turnIndicatorTruck;
    Ref<CarControllerTruck> carControllerTruck;
    Ref<AudioSource> sound_Truck;             ///< the truck's running-engine sound
    bool startTruck_Bool = true;              ///< the truck's engine is off (read by the trailer)
    Ref<BoxCollider> com1;                    ///< switched on while the truck's engine runs
    Ref<Node> dop1;                           ///< active in the normal truck configuration
    Ref<Node> dop2;
    Ref<Node> trailer2;                       ///< the second trailer body, instead of dop1 and dop2
    Ref<Trailer> trailerTruck;                ///< its key_joinTrailer_Bool (true = uncoupled) is read
    Ref<Image> trailer2Image;
    Ref<Image> iconFrame;
    Asset<Material> materialCrane;
    std::vector<Ref<Light>> headlights_Crane;
    std::vector<Ref<Light>> turnIndicatorCrane;
    Ref<CarControllerCrane> carControllerCrane;
    Ref<AudioSource> sound_Crane;
    Ref<CraneOperation> craneControllerScript;
    bool checkOoOffCraneTruck = true;         ///< written by the crane every frame: the hook's body is kinematic
    Ref<Image> headlightsImage;
    Ref<Image> turnIndicatorImage;
    Asset<AudioClip> turnIndicatorSound;
    Ref<CraneOperation> craneController;      ///< a second crane controller reference (may be the same)
    Ref<CranePanel> InfoPanelCraneScript;

    // Bound to on-screen buttons.
    void StartTruck();
    void StartCrane();
    void vincaktif();
    void vinckapali();
    void OnTrailer2();
    void OnImageOnTraile();
    // Called from the key handling, the blink sequence and StartCrane.
    void HeadlightsON();
    void HeadlightsOFF();
    void TurnIndicatorIEOn();
    void CheckONHook();

    void onFrame() override;

    static void registerType(TypeRegistry& r);

private:
    Sequence StartEngineIE();
    Sequence TurnIndicatorIE();
    void cameraKey();
    void headlightKey();
    void indicatorKey();
    void craneKey();
    /// The sound source on the exterior camera's object (start, stop and indicator sounds).
    AudioSource* cameraSound() const;
    void playOnCamera(const Asset<AudioClip>& clip);
    void setIcon(Image* icon, bool lit);
    void togglePanel();
    void setCraneOperation(bool on);

    bool startEngineIE_Bool = true; // the start sequence is armed
    bool startEngineIE_Sound_Truck = false; // the truck's engine runs
    bool onBlockTruck_Bool = true; // the truck's engine is off
    bool OnTrailer2_Bool = true; // true = normal configuration
    bool OnImageOnTraile2 = true; // true = the two images are hidden
    bool startEngineIE_Sound_Crane = false; // the crane carrier's engine runs
    bool startCrane_Bool = true; // the crane carrier's engine is off
    bool onBlockCrane_Bool = true; // the crane carrier's engine is off
    bool keyOnCrane_Bool = true; // crane operation is off (the next switch turns it on)
    bool onCameraCabine_Bool = true; // the exterior camera is the active one
    bool keyHeadlights_Bool = true; // the next headlight press switches them on
    bool keyTurnIndicator_Bool = true; // the next indicator press starts the blinking
    bool turnIndicatorIE_Bool = true; // the next blink phase is the lit one
    bool turnIndicatorIE_Start_Bool = false; // the indicators may be started (an engine runs)
};

} // namespace ly
