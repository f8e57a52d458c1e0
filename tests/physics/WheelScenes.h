#pragma once
// Scene data of four-wheel test vehicles, shared by the wheel tests and benchmarks.
#include <nlohmann/json.hpp>
#include <string>

namespace ly::wheelscenes {

constexpr float kBodyMass = 1500;
constexpr float kRadius = 0.4f;
constexpr float kWheelMass = 30;
constexpr float kSpring = 35000;
constexpr float kDamper = 4500;
inline const char* const kWheelNames[] = {"FL", "FR", "RL", "RR"};

inline nlohmann::json wheelNode(const char* name, float x, float z) {
    return {{"name", name},
            {"position", {x, -0.1f, z}},
            {"components", nlohmann::json::array({{{"type", "WheelCollider"},
                                                   {"radius", kRadius},
                                                   {"mass", kWheelMass},
                                                   {"suspensionDistance", 0.3f},
                                                   {"suspensionSpring.spring", kSpring},
                                                   {"suspensionSpring.damper", kDamper}}})}};
}

/// A 1.8 × 0.6 × 4 m body on four wheels (children FL, FR, RL, RR), pitched by pitchDeg.
inline nlohmann::json car(const std::string& name, float x, float y, float z, float pitchDeg = 0,
                          float mass = kBodyMass) {
    using nlohmann::json;
    return {{"name", name},
            {"position", {x, y, z}},
            {"rotation", {pitchDeg, 0, 0}},
            {"components", json::array({{{"type", "RigidBody"},
                                         {"mass", mass},
                                         {"automaticCenterOfMass", false},
                                         {"centerOfMass", {0, 0, 0}}},
                                        {{"type", "BoxCollider"}, {"size", {1.8f, 0.6f, 4.0f}}}})},
            {"children", json::array({wheelNode("FL", -0.8f, 1.4f), wheelNode("FR", 0.8f, 1.4f),
                                      wheelNode("RL", -0.8f, -1.4f), wheelNode("RR", 0.8f, -1.4f)})}};
}

/// A static 400 × 1 × 400 m ground whose top face is at y = 0, tilted by slopeDeg about X
/// (downhill toward +Z).
inline nlohmann::json ground(float slopeDeg = 0) {
    return {{"name", "Ground"},
            {"position", {0, -0.5f, 0}},
            {"rotation", {slopeDeg, 0, 0}},
            {"components", nlohmann::json::array({{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}})}};
}

inline nlohmann::json scene(nlohmann::json objects, float fixedStep = 0.02f, int substeps = 1) {
    return {{"settings", {{"physics", {{"fixedStep", fixedStep}, {"substeps", substeps}}}}},
            {"objects", std::move(objects)}};
}

} // namespace ly::wheelscenes
