#include "vehicles/CarControllerBase.h"

#include <algorithm>

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/KeyController.h"
#include "platform/Node.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"
#include "platform/WheelCollider.h"
#include "vehicles/UISpeedTractor.h"

namespace ly {

namespace {
// The needle's range: full scale at 29 m/s.
constexpr float kSpeedMin = 0;
constexpr float kSpeedMax = 29;
} // namespace

float CarControllerBase::enginePitch() const { return audioSourceCar ? audioSourceCar->pitch : 1.0f; }

void CarControllerBase::setEnginePitch(float pitch) {
    if (audioSourceCar) audioSourceCar->pitch = pitch;
}

float CarControllerBase::bodySpeed() const { return rg ? rg->velocity().length() : 0.0f; }

void CarControllerBase::onFirstFrame() {
    setEnginePitch(startPitch);
    if (rg && COM) rg->setCenterOfMass(COM->localPosition());
    wheels.clear();
    auto pair = [this](const std::vector<Ref<Node>>& visuals, const std::vector<Ref<WheelCollider>>& cols) {
        for (size_t i = 0; i < cols.size(); ++i) {
            WheelData w;
            if (i < visuals.size()) w.wheelTransform = visuals[i].get();
            w.col = cols[i].get();
            if (w.wheelTransform) w.wheelStartPos = w.wheelTransform->localPosition();
            wheels.push_back(w);
        }
    };
    pair(wheelsF, WColForward);
    pair(wheelsB, WColBack);
}

void CarControllerBase::onDisable() {
    // A stopped engine gives no torque: the rear wheels keep only the coasting brake, so a truck
    // stopped at speed rolls out and stays parked instead of driving on by itself.
    for (auto& c : WColBack) {
        if (!c) continue;
        c->motorTorque = 0;
        c->brakeTorque = braking_on_the_go;
    }
}

float CarControllerBase::governor(float accel) const {
    float limit = accel > 0 ? topSpeed : reverseTopSpeed;
    if (accel == 0 || limit <= 0 || !rg) return 1;
    float along = dot(rg->velocity(), node().forward()) * (accel > 0 ? 1.0f : -1.0f);
    float band = std::max(governorBand, 0.01f);
    return clamp((limit - along) / band, 0.0f, 1.0f);
}

void CarControllerBase::onPhysicsStep() {
    if (!drivesThisStep()) return;
    drive();
    placeWheels(Time::deltaTime());
    UISpeedTractor::ShowSpeed(bodySpeed(), kSpeedMin, kSpeedMax);
}

void CarControllerBase::onFrame() {
    updatePitch(Time::deltaTime());
    UISpeedTractor::ShowSpeed(bodySpeed(), kSpeedMin, kSpeedMax);
    hornKey();
    frameExtras();
}

void CarControllerBase::drive() {
    float accel = Input::axis("Vertical");
    float steer = Input::axis("Horizontal");
    for (auto& c : WColForward)
        if (c) c->steerAngle = maxSteer * steer;
    auto rear = [this](auto&& set) {
        for (auto& c : WColBack)
            if (c) set(*c);
    };
    // Below the governed speed the torque is the plain rule's; the governor only fades it there.
    float torque = maxAccel * accel * governor(accel);
    auto power = [torque](WheelCollider& c) {
        c.brakeTorque = 0;
        c.motorTorque = torque;
    };
    // No throttle at all is the coasting brake; any throttle, however small, releases it.
    if (accel == 0) rear([this](WheelCollider& c) { c.brakeTorque = braking_on_the_go; });
    else rear(power);
    Key hb = handBrakeKey();
    if (Input::held(hb)) rear([this](WheelCollider& c) { c.brakeTorque = maxBrake; });
    else if (Input::released(hb)) rear(power);
    starSCar = accel;
}

Key CarControllerBase::handBrakeKey() const {
    return keyControllerScript ? keyControllerScript->handBrake : Key::None;
}

void CarControllerBase::placeWheels(float dt) {
    Vec3 up = node().up();
    for (auto& w : wheels) {
        Node* visual = w.wheelTransform.get();
        WheelCollider* col = w.col.get();
        if (!visual || !col) continue;
        Vec3 p = visual->localPosition();
        WheelHit hit;
        float height;
        if (col->getGroundHit(hit)) {
            float d = dot(visual->position() - hit.point, up) - wheelRadius;
            height = p.y - d;
        } else {
            height = w.wheelStartPos.y - wheelOffset;
        }
        visual->setLocalPosition({p.x, height, p.z});
        w.rotation = repeat(w.rotation + dt * col->rpm() * 360.0f / 60.0f, 360.0f);
        visual->setLocalRotation(Quat::euler(w.rotation, col->steerAngle, 90));
    }
}

void CarControllerBase::updatePitch(float dt) {
    // The pitch closes on its target more slowly under throttle than after it is released.
    float p = enginePitch();
    if (starSCar != 0)
        p = lerp(p, maxPitch, dt * 0.8f);
    else
        p = lerp(p, minPitch, dt * 1.5f);
    setEnginePitch(p);
}

void CarControllerBase::hornKey() {
    if (!keyControllerScript || !Input::pressed(keyControllerScript->beepSound) || !keyHorn_Bool) return;
    if (SoundSus) SoundSus->playOneShot(horn, 1);
}

} // namespace ly
