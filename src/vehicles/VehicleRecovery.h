#pragma once
/// Brings a vehicle that has left the yard back: one that falls below the world, drives out of
/// the yard's area or lies on its side for a while is set down upright where it started, at
/// rest, with a message on screen and in the log.
///
///   { "type": "VehicleRecovery", "minHeight": -5, "areaHalfSize": [120, 120],
///     "message": "/DrivingHud/RecoveryMessage" }
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class HookedLoad;
class RigidBody;
class Text;
class TypeRegistry;

class VehicleRecovery : public Behaviour {
public:
    Ref<RigidBody> rg;              ///< the body; empty: the one on this node
    float minHeight = -5;           ///< m; below this the vehicle has left the world
    Vec2 areaHalfSize;              ///< m, half the yard's size in x and z about the origin; 0: unbounded
    float tippedTime = 3;           ///< s lying on its side, nearly still, before it is righted
    Ref<Text> message;              ///< on-screen line that tells the player what happened
    Ref<Node> messagePlate;         ///< shown with the message
    /// Vehicles that come along while hitched to this one by a joint (a coupled trailer), kept
    /// where they are relative to it.
    std::vector<Ref<Node>> alongWith;
    /// Loads that may hang on this machine's hook: one that does is let go before the machine
    /// is set down, so it cannot pull it over again.
    std::vector<Ref<HookedLoad>> hookLoads;
    std::string messageText = "Araç güvenli bir yere geri getirildi";
    float messageTime = 4;          ///< s the message stays

    /// Why the vehicle must be brought back now ("" while it is fine).
    std::string reason() const;
    /// Sets the vehicle down where it started, upright and at rest.
    void Recover();

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(TypeRegistry& r);

private:
    RigidBody* body() const;
    void showMessage(bool on);
    bool hitched(const Node& other) const;
    static void setDown(Node& n, Vec3 position, Quat rotation);
    bool outOfArea(Vec3 p) const;

    Vec3 safePosition;   // where it started
    float safeYaw = 0;   // its heading there, degrees
    float tipped = 0;    // s it has lain on its side
    bool wasOnSide = false; // as last looked at; a sleeping body keeps its pose
    mutable Ref<RigidBody> ownBody; // the body on this node when rg is empty
    float shown = 0;     // s the message has left
    int recoveries = 0;
};

} // namespace ly
