/*
 * Keeps one Bullet world for each scene, built when first asked for and destroyed when the scene
 * unloads. Stepping a scene goes through the creating lookup, so the first step builds the world
 * if nothing else has, while the dump uses the lookup that only finds.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletWorld.h"

namespace ly {

// Defined here, where BulletWorld is a complete type; the header only declares it, and the
// unique_ptrs in worlds_ need the full type to delete it.
PhysicsModule::PhysicsModule() = default;
PhysicsModule::~PhysicsModule() = default;

PhysicsModule* PhysicsModule::current() {
    Engine* e = Engine::current();
    return e ? e->module<PhysicsModule>() : nullptr;
}

BulletWorld& PhysicsModule::worldFor(Scene& s) {
    // operator[] leaves an empty pointer for a new scene, filled on the next line.
    auto& w = worlds_[&s];
    if (!w) w = std::make_unique<BulletWorld>(s);
    return *w;
}

BulletWorld* PhysicsModule::findWorld(Scene& s) const {
    auto it = worlds_.find(&s);
    return it == worlds_.end() ? nullptr : it->second.get();
}

void PhysicsModule::sceneUnloading(Scene& s) {
    // The world lets go of every component first, so the teardown calls no hooks of ours.
    worlds_.erase(&s);
}

void PhysicsModule::physicsStep(Scene& s, float h) { worldFor(s).step(h); }

} // namespace ly

namespace ly {

void PhysicsModule::dump(Scene& s, nlohmann::ordered_json& out) {
    BulletWorld* w = findWorld(s);
    // A scene without a world gets no "physics" entry; dumping must not create one.
    if (!w) return;
    auto& j = out["physics"];
    j["triggerEvents"] = nlohmann::ordered_json::array();
    for (auto& e : w->triggers().events())
        j["triggerEvents"].push_back({{"frame", e.frame}, {"event", e.kind}, {"trigger", e.trigger},
                                      {"other", e.other}});
    j["overlaps"] = nlohmann::ordered_json::array();
    for (auto& [t, o] : w->triggers().overlaps()) j["overlaps"].push_back({{"trigger", t}, {"other", o}});
}

} // namespace ly
