#pragma once
// Small scene builders and probe behaviours shared by the physics tests and benchmarks.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Reflect.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"

namespace ly::physcenes {

using nlohmann::json;

inline json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

inline json comp(const std::string& type, json fields = json::object()) {
    fields["type"] = type;
    return fields;
}

inline json node(const std::string& name, Vec3 pos, json comps = json::array(),
                 json children = json::array(), Vec3 euler = {}) {
    json n = {{"name", name}, {"position", vec(pos)}, {"components", std::move(comps)}};
    if (euler != Vec3{}) n["rotation"] = vec(euler);
    if (!children.empty()) n["children"] = std::move(children);
    return n;
}

/// A static ground slab whose top face is at y = 0.
inline json ground(float friction = 0.6f) {
    return node("Ground", {0, -0.5f, 0},
                {comp("BoxCollider", {{"size", {200, 1, 200}}, {"friction", friction}})});
}

/// A dynamic (or kinematic) box body.
inline json box(const std::string& name, Vec3 pos, Vec3 size, float mass, bool kinematic = false,
                json extraComps = json::array()) {
    json comps = json::array({comp("RigidBody", {{"mass", mass}, {"isKinematic", kinematic}}),
                              comp("BoxCollider", {{"size", vec(size)}})});
    for (auto& c : extraComps) comps.push_back(c);
    return node(name, pos, comps);
}

inline json scene(json objects, float fixedStep = 0.02f, int substeps = 1) {
    return {{"settings", {{"physics", {{"fixedStep", fixedStep}, {"substeps", substeps}}}}},
            {"objects", std::move(objects)}};
}

/// Records the trigger calls its node receives: "enter Box", "stay Box", "leave Box".
class TriggerProbe : public Behaviour {
public:
    std::vector<std::string> calls;
    int count(const std::string& what) const {
        int n = 0;
        for (auto& c : calls) n += c == what;
        return n;
    }
    void onTriggerEnter(Collider& c) override { calls.push_back("enter " + c.node().name); }
    void onTriggerStay(Collider& c) override { calls.push_back("stay " + c.node().name); }
    void onTriggerLeave(Collider& c) override { calls.push_back("leave " + c.node().name); }
};

/// Moves its kinematic body by velocity every physics step, through the physics engine.
class Shuttle : public Behaviour {
public:
    Vec3 velocity;
    void onPhysicsStep() override {
        auto* rb = getComponent<RigidBody>();
        rb->movePosition(rb->position() + velocity * Time::fixedDeltaTime());
    }
};

/// Registers the probes once per process (after the engine's own types).
inline void registerProbes() {
    static bool done = [] {
        auto& r = TypeRegistry::global();
        r.add<TriggerProbe>("TriggerProbe");
        r.add<Shuttle>("Shuttle").field("velocity", &Shuttle::velocity);
        return true;
    }();
    (void)done;
}

} // namespace ly::physcenes
