#pragma once
/// A platform that shuttles in a straight line between two marker nodes and waits at each end.
/// It is moved through the physics engine (a kinematic body's move), so what rests on it rides
/// along. Runs every physics step. In the debug view its travel ends are drawn.
#include <string>

#include "mechanisms/TravelEnds.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ly {

class Node;
class TypeRegistry;

class MovingPlatform : public Behaviour {
public:
    std::string platformMesh = "box"; ///< shape drawn at the travel ends in the debug view
    Ref<Node> platform;               ///< the moving platform; carries a kinematic rigid body
    Ref<Node> startPos;               ///< first end
    Ref<Node> endPos;                 ///< second end
    float platformSpeed = 0;          ///< m/s
    float timerDown = 0;              ///< s of wait at an end; counts down while waiting
    bool isMoved = false;             ///< the platform is travelling

    void onCreate() override;
    void onPhysicsStep() override;
    void onFirstFrame() override;
    static void registerType(TypeRegistry& r);

private:
    void setDestination(Node* d);

    float timerDownConst = 0; // the configured wait
    Vec3 direction;           // unit direction of this travel, world space
    Ref<Node> destination;    // the end being travelled to
    TravelEnds ends_;
};

} // namespace ly
