#pragma once
/// The truck's trailer: couples to and uncouples from the truck with one key, shows the hitch icon
/// while coupling is possible, moves the parking stand, gives its grounded wheels a token torque
/// while coupled and seats its visual wheels on the ground.
#include <vector>

#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace ly {

class AudioClip;
class AudioSource;
class ConfigurableJoint;
class Image;
class KeyController;
class ONOFFTruckCrane;
class RigidBody;
class TypeRegistry;
class WheelCollider;

class Trailer : public Behaviour {
public:
    Ref<KeyController> keyControllerScript;      ///< joinTrailer is read
    Ref<ONOFFTruckCrane> oNOFFTruckCraneScript;  ///< its startTruck_Bool (true = engine off) is read
    std::vector<Ref<Node>> wTransform;           ///< visual wheels paired by index with wCol
    std::vector<Ref<WheelCollider>> wCol;        ///< the trailer's wheels
    Ref<Node> centerOfMass;                      ///< marks the trailer's centre of mass
    Ref<Image> iconPoint;                        ///< hitch icon, shown while coupling is possible
    Ref<Node> pointTruck;                        ///< the truck's coupling point
    Ref<Node> pointTrailer;                      ///< the trailer's coupling point
    bool key_joinTrailer_Bool = true;            ///< true = uncoupled
    Ref<RigidBody> truck;                        ///< connected while coupled
    Ref<ConfigurableJoint> trailerJoint;         ///< the coupling joint on the trailer
    Ref<Node> standTrailer;                      ///< the parking stand
    Vec3 standTrailer_UP;                        ///< stand's local position while coupled (stowed)
    Vec3 standTrailer_DOWN;                      ///< stand's local position while uncoupled
    Ref<AudioSource> soundTrailer;
    Asset<AudioClip> soundTrailer_Clip;          ///< coupling and uncoupling sound

    void JointTrailerTruckON();
    void JointTrailerTruckOFF();

    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;

    static void registerType(TypeRegistry& r);

private:
    void placeWheels(float dt);
    void joinKey();
    bool truckEngineRuns() const;
    void playCouplingSound();

    float motorTrailer = 0;        // torque of each grounded wheel: 0.01 while coupled
    std::vector<float> rotValue;   // spin of each visual wheel, degrees, not wrapped
    float dist = 0;                // last distance between the two coupling points, m
    bool onKey = false;            // coupling is possible this frame
};

} // namespace ly
