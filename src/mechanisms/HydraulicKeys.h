#pragma once
/// The key blocks of the hydraulic machines: each direction of each mechanism is one block run
/// every frame. While the mechanism's selector and the direction key are held the step runs and
/// the shared hydraulic drone works at 1.14; the frame the direction key goes up it drops back
/// to 1.0 (even while another mechanism still moves: a later block may raise it again).
///   static constexpr HydraulicKeyBlock<Ticks> kBlocks[] = {{&Ticks::KeyFOR, &Ticks::KeyAB, &Ticks::Ticksup}};
///   runHydraulicKeyBlocks(*this, kBlocks, drone);
#include <cstddef>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/KeyChord.h"
#include "platform/Reflect.h"

namespace ly {

constexpr float kHydraulicWorkingPitch = 1.14f; ///< drone pitch while a key moves a mechanism
constexpr float kHydraulicRestPitch = 1.0f;     ///< drone pitch after a direction key's release

/// Sets the drone's pitch when there is a drone.
inline void setDronePitch(AudioSource* drone, float pitch) {
    if (drone) drone->pitch = pitch;
}

/// Lint check of a machine whose drone is found on its own object when it starts.
template <class C> void requireOwnDrone(C& machine, std::vector<FieldProblem>& out) {
    if (!machine.template getComponent<AudioSource>())
        out.push_back({"audioF", "no sound source on this object for the hydraulic drone"});
}

/// One direction of one mechanism: its key, its mechanism's selector and the step it runs.
template <class C> struct HydraulicKeyBlock {
    Key C::*direction;
    Key C::*selector;
    void (C::*step)();
};

/// Runs the blocks in table order, each on its own.
template <class C, std::size_t N>
void runHydraulicKeyBlocks(C& self, const HydraulicKeyBlock<C> (&blocks)[N], AudioSource* drone) {
    for (const HydraulicKeyBlock<C>& b : blocks) {
        if (chordHeld(self.*b.direction, self.*b.selector)) {
            (self.*b.step)();
            setDronePitch(drone, kHydraulicWorkingPitch);
        } else if (Input::released(self.*b.direction)) {
            setDronePitch(drone, kHydraulicRestPitch);
        }
    }
}

} // namespace ly
