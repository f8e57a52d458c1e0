#include "vehicles/VehicleRecovery.h"

#include <cmath>

#include "platform/Joint.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "vehicles/HookedLoad.h"

namespace ly {

namespace {
constexpr float kOnItsSide = 0.4f;  // the body's up axis this far from vertical or more: tipped
constexpr float kStill = 1.0f;      // m/s: a tipped vehicle slower than this is stuck
constexpr float kDropHeight = 0.3f; // m above the start, so the wheels settle onto the ground
} // namespace

void VehicleRecovery::registerType(TypeRegistry& r) {
    LY_TYPE(r, VehicleRecovery)
        LY_REF(rg)
        LY_FIELD(minHeight).unit("m")
        LY_FIELD(areaHalfSize).unit("m")
        LY_FIELD(tippedTime).range(0, 60).unit("s")
        LY_FIELDS(message, messagePlate, alongWith, hookLoads)
        LY_FIELD(messageText)
        LY_FIELD(messageTime).range(0, 60).unit("s")
        LY_STATES(safePosition, tipped, recoveries)
        LY_METHOD(Recover);
}

RigidBody* VehicleRecovery::body() const {
    if (rg) return rg.get();
    if (!ownBody) ownBody = getComponent<RigidBody>(); // looked up once, not every frame
    return ownBody.get();
}

void VehicleRecovery::onFirstFrame() {
    safePosition = node().position();
    safeYaw = node().eulerAngles().y;
    showMessage(false);
}

void VehicleRecovery::showMessage(bool on) {
    if (message) message->setEnabled(on);
    if (messagePlate) messagePlate->setActive(on);
}

bool VehicleRecovery::outOfArea(Vec3 p) const {
    bool boundX = areaHalfSize.x > 0 && std::abs(p.x) > areaHalfSize.x;
    bool boundZ = areaHalfSize.y > 0 && std::abs(p.z) > areaHalfSize.y;
    return boundX || boundZ;
}

std::string VehicleRecovery::reason() const {
    Vec3 p = node().position();
    if (p.y < minHeight) return "fell out of the world";
    if (outOfArea(p)) return "left the yard";
    if (tippedTime > 0 && tipped >= tippedTime) return "lay on its side";
    return "";
}

void VehicleRecovery::onFrame() {
    float dt = Time::deltaTime();
    RigidBody* b = body();
    // A body asleep upright has not moved since it was last looked at: nothing can be wrong yet.
    if (b && b->isSleeping() && !wasOnSide && shown <= 0) return;
    bool onSide = node().up().y < kOnItsSide;
    wasOnSide = onSide;
    bool still = !b || b->velocity().length() < kStill;
    tipped = onSide && still ? tipped + dt : 0;
    if (!reason().empty()) Recover();
    if (shown > 0) {
        shown -= dt;
        if (shown <= 0) showMessage(false);
    }
}

bool VehicleRecovery::hitched(const Node& other) const {
    const Joint* j = other.getComponent<Joint>();
    return j && body() && j->connectedBody.get() == body();
}

void VehicleRecovery::setDown(Node& n, Vec3 position, Quat rotation) {
    // Every body of the machine (a swinging hook too) keeps its place on it, arrives at rest,
    // and jumps there rather than sweeping through what lies between.
    std::vector<RigidBody*> bodies = n.getComponentsInChildren<RigidBody>();
    Quat back = n.rotation().inverse();
    std::vector<std::pair<Vec3, Quat>> onMachine;
    for (RigidBody* b : bodies)
        onMachine.push_back({back * (b->node().position() - n.position()), back * b->node().rotation()});
    n.setPositionAndRotation(position, rotation);
    for (size_t i = 0; i < bodies.size(); ++i) {
        Node& part = bodies[i]->node();
        auto [offset, turn] = onMachine[i];
        if (&part != &n) part.setPositionAndRotation(position + rotation * offset, rotation * turn);
        bodies[i]->setVelocity({});
        bodies[i]->setAngularVelocity({});
        bodies[i]->teleport();
    }
}

void VehicleRecovery::Recover() {
    std::string why = reason().empty() ? "recovered" : reason();
    Log::line(node().name + " " + why + ": brought back to its start");
    for (auto& load : hookLoads)
        if (load && load->hanging()) load->letGo();
    Vec3 from = node().position();
    Quat turn = Quat::euler(0, safeYaw, 0) * node().rotation().inverse();
    Vec3 to = safePosition + Vec3(0, kDropHeight, 0);
    for (auto& other : alongWith)
        if (other && hitched(*other))
            setDown(*other, to + turn * (other->position() - from), turn * other->rotation());
    setDown(node(), to, Quat::euler(0, safeYaw, 0));
    tipped = 0;
    ++recoveries;
    if (message) message->text = messageText;
    showMessage(true);
    shown = messageTime;
}

} // namespace ly
