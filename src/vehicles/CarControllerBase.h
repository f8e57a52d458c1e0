#pragma once
/// The drive shared by the truck and the crane carrier: start-up, the drive rule of each physics
/// step, the visual wheels, the engine-sound pitch, the horn and the speedometer feed.
/// Enabled = engine running; the power controller enables and disables it.
#include <vector>

#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflect.h"
#include "vehicles/WheelData.h"

namespace ly {

class AudioClip;
class AudioSource;
class KeyController;
class RigidBody;
class WheelCollider;

class CarControllerBase : public Behaviour {
public:
    Ref<KeyController> keyControllerScript;      ///< bindings: beepSound, handBrake (and the lift keys)
    Ref<RigidBody> rg;                           ///< the vehicle body
    std::vector<Ref<WheelCollider>> WColForward; ///< steered front wheels, never driven or braked
    std::vector<Ref<WheelCollider>> WColBack;    ///< driven and braked rear wheels, never steered
    std::vector<Ref<Node>> wheelsF;              ///< visual wheels paired by index with WColForward
    std::vector<Ref<Node>> wheelsB;              ///< visual wheels paired by index with WColBack
    float wheelOffset = 0.1f;        ///< m, drop of a visual wheel without ground contact
    float wheelRadius = 0.13f;       ///< m, radius used to seat a visual wheel on the ground
    float maxSteer = 30;             ///< degrees at full "Horizontal"
    float maxAccel = 25;             ///< N·m on each rear wheel at full "Vertical"
    float maxBrake = 50;             ///< N·m on each rear wheel while the hand brake is held
    float braking_on_the_go = 980;   ///< N·m on each rear wheel whenever the throttle is exactly 0
    Ref<Node> COM;                   ///< its local position becomes the body's centre of mass
    float startPitch = 1;            ///< engine-sound pitch set at start
    float minPitch = 1;              ///< pitch at zero throttle
    float maxPitch = 1.5f;           ///< pitch under throttle
    Ref<AudioSource> audioSourceCar; ///< running-engine sound whose pitch follows the throttle
    Ref<AudioSource> SoundSus;       ///< plays the horn (and the truck's lift sounds)
    Asset<AudioClip> horn;
    bool keyHorn_Bool = false;       ///< the horn is allowed (true while the engine runs)
    // Road-speed governor: the motor torque fades to nothing over the last governorBand below
    // the top speed, in whichever direction the throttle drives; 0 = no limit.
    float topSpeed = 0;              ///< m/s forward
    float reverseTopSpeed = 0;       ///< m/s backward
    float governorBand = 1.5f;       ///< m/s

    /// Pitch of the running-engine sound (1 when there is no source); crane work raises it.
    float enginePitch() const;
    void setEnginePitch(float pitch);
    /// Magnitude of the body's velocity, m/s (0 without a body).
    float bodySpeed() const;
    const std::vector<WheelData>& wheelRecords() const { return wheels; }

    /// Share of the motor torque the governor allows at this speed along the throttle's direction.
    float governor(float accel) const;

    void onFirstFrame() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onFrame() override;

protected:
    /// Whether this step drives at all (the crane carrier parks for crane work).
    virtual bool drivesThisStep() const { return true; }
    /// Per-frame extras after the horn (the truck's lift).
    virtual void frameExtras() {}
    /// The hand-brake key: the bindings record's, when there is one.
    virtual Key handBrakeKey() const;

    void drive();
    void placeWheels(float dt);
    void updatePitch(float dt);
    void hornKey();

    /// Field tables in the order both carriers share; the derived class adds its own between.
    template <class C> static void registerDriveFields(TypeBuilder<C>& b);
    template <class C> static void registerHornFields(TypeBuilder<C>& b);
    /// The governor's settings, after the carrier's own fields.
    template <class C> static void registerGovernorFields(TypeBuilder<C>& b);

    std::vector<WheelData> wheels; // built at start: front wheels first, never resized
    float starSCar = 0;            // throttle input of the last physics step
};

template <class C> void CarControllerBase::registerDriveFields(TypeBuilder<C>& b) {
    b LY_FIELDS(keyControllerScript, rg, WColForward, WColBack, wheelsF, wheelsB, wheelOffset,
                wheelRadius, maxSteer, maxAccel, maxBrake, braking_on_the_go, COM, startPitch,
                minPitch, maxPitch, audioSourceCar)
      LY_STATE(starSCar);
}

template <class C> void CarControllerBase::registerHornFields(TypeBuilder<C>& b) {
    b LY_FIELDS(SoundSus, horn, keyHorn_Bool);
}

template <class C> void CarControllerBase::registerGovernorFields(TypeBuilder<C>& b) {
    b LY_FIELD(topSpeed).range(0, 100).unit("m/s")
        LY_FIELD(reverseTopSpeed).range(0, 100).unit("m/s")
        LY_FIELD(governorBand).range(0, 20).unit("m/s");
}

} // namespace ly
