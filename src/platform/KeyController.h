#pragma once
/// The one record of keyboard bindings that every keyboard-driven component reads through its
/// keyControllerScript. It holds key codes only; the defaults are the game's standard layout
/// (docs/crane-bindings.md), and scene data may rebind any of them. It is declared here so that
/// every game folder can read it; the crane folder, which owns it, registers it.
/// The player's own keys (controls screen) are stored settings, one per binding ("bind.arrowUp" =
/// "K"), laid over the scene's keys when the record comes up, so its fields stay the one truth.
#include "platform/Component.h"
#include "platform/Input.h"

#include <string>
#include <string_view>
#include <vector>

namespace ly {

class TypeRegistry;

class KeyController : public Behaviour {
public:
    Key cameraOnMouse = Key::V; ///< pressed: mouse look stops and the pointer is freed; released: look resumes
    Key cameraCraneA_B = Key::C; ///< switches between the orbit and the cabin camera
    Key beepSound = Key::B; ///< horn
    Key handBrake = Key::Space; ///< hand brake on the rear wheels while held
    Key headlinghts = Key::F; ///< headlights on / off
    Key turning = Key::T; ///< turn indicators on / off
    Key uPTruckLift = Key::Y; ///< raises the truck's suspension while held
    Key downTruckLift = Key::G; ///< lowers the truck's suspension while held
    Key rotationCraneLeft = Key::J; ///< slews the superstructure (+)
    Key rotationCraneRight = Key::L; ///< slews the superstructure (-)
    Key arrowUp = Key::K; ///< luff step with the angle increasing: lowers the boom toward its rest
    Key arrowDown = Key::I; ///< luff step with the angle decreasing: raises the boom
    Key arrowForward_A = Key::U; ///< with arrow_AB: telescopes toward the for-targets (retracts)
    Key arrowBack_B = Key::O; ///< with arrow_AB: telescopes toward the back-targets (extends)
    Key arrow_AB = Key::Z; ///< enable key of the telescope
    Key hookUp_A = Key::N; ///< with hook_AB: pays out hoist rope (the hook goes down)
    Key hookDown_B = Key::M; ///< with hook_AB: hauls in hoist rope (the hook comes up)
    Key hook_AB = Key::LeftControl; ///< enable key of the hoist rope
    Key onOffHook = Key::H; ///< releases the hook onto the rope, or stows it
    Key cargoCapture = Key::P; ///< attaches the load under the hook, or detaches it
    Key rotationHookLeft = Key::None; ///< reserved, read by nothing
    Key rotationHookRight = Key::None; ///< reserved, read by nothing
    Key onOffCrane = Key::Tab; ///< crane operation on / off
    Key supportsFL_A = Key::Digit1; ///< with supportsFL_AB: front-left jack toward its up-target
    Key supportsFL_B = Key::Digit2; ///< with supportsFL_AB: front-left jack toward its down-target
    Key supportsFL_AB = Key::F1; ///< enable key of the front-left jack
    Key supportsFR_A = Key::Digit3; ///< with supportsFR_AB: front-right jack toward its up-target
    Key supportsFR_B = Key::Digit4; ///< with supportsFR_AB: front-right jack toward its down-target
    Key supportsFR_AB = Key::F2; ///< enable key of the front-right jack
    Key supportsBL_A = Key::Digit5; ///< with supportsBL_AB: back-left jack toward its up-target
    Key supportsBL_B = Key::Digit6; ///< with supportsBL_AB: back-left jack toward its down-target
    Key supportsBL_AB = Key::F3; ///< enable key of the back-left jack
    Key supportsBR_A = Key::Digit7; ///< with supportsBR_AB: back-right jack toward its up-target
    Key supportsBR_B = Key::Digit8; ///< with supportsBR_AB: back-right jack toward its down-target
    Key supportsBR_AB = Key::F4; ///< enable key of the back-right jack
    Key supportsLiftFL_A = Key::Insert; ///< with supportsLiftFL_AB: front-left beam toward its for-target
    Key supportsLiftFL_B = Key::Delete; ///< with supportsLiftFL_AB: front-left beam toward its back-target
    Key supportsLiftFL_AB = Key::F5; ///< enable key of the front-left beam
    Key supportsLiftFR_A = Key::Home; ///< with supportsLiftFR_AB: front-right beam toward its for-target
    Key supportsLiftFR_B = Key::End; ///< with supportsLiftFR_AB: front-right beam toward its back-target
    Key supportsLiftFR_AB = Key::F6; ///< enable key of the front-right beam
    Key supportsLiftBL_A = Key::LeftBracket; ///< with supportsLiftBL_AB: back-left beam toward its for-target
    Key supportsLiftBL_B = Key::RightBracket; ///< with supportsLiftBL_AB: back-left beam toward its back-target
    Key supportsLiftBL_AB = Key::F7; ///< enable key of the back-left beam
    Key supportsLiftBR_A = Key::Semicolon; ///< with supportsLiftBR_AB: back-right beam toward its for-target
    Key supportsLiftBR_B = Key::Quote; ///< with supportsLiftBR_AB: back-right beam toward its back-target
    Key supportsLiftBR_AB = Key::F8; ///< enable key of the back-right beam
    Key joinTrailer = Key::Digit9; ///< couples or uncouples the trailer
    Key openTrailer = Key::Digit0; ///< opens or closes the trailer covers

    /// The stored setting that holds a binding's key by name ("bind.arrowUp").
    static std::string settingKey(std::string_view field);
    /// Lays the stored keys over the keys the record came with (scene data or defaults); a
    /// binding with nothing stored, or a stored name that is no key, keeps the one it came with.
    void applyStoredBindings();
    /// The same on every record alive, after the player changed a key.
    static void applyStoredBindingsEverywhere();

    static void registerType(TypeRegistry& r);
    void onCreate() override;
    void onDestroy() override;

private:
    std::vector<Key> authored_; // the keys as the record came, by field order
};

} // namespace ly
