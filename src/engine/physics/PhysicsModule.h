#pragma once
// The physics subsystem in the frame: one Bullet world per live scene, stepped at the scene's
// fixed step.
#include <map>
#include <memory>

#include "engine/core/Module.h"

namespace ly {

class BulletWorld;

class PhysicsModule final : public Module {
public:
    PhysicsModule();
    ~PhysicsModule() override;
    /// The physics module of the current engine, or nullptr.
    static PhysicsModule* current();

    const char* name() const override { return "physics"; }
    void sceneUnloading(Scene& s) override;
    void physicsStep(Scene& s, float h) override;
    /// "physics": the trigger enters and leaves so far (newest 256) and the overlaps now.
    void dump(Scene& s, nlohmann::ordered_json& out) override;

    BulletWorld& worldFor(Scene& s);
    BulletWorld* findWorld(Scene& s) const;

private:
    // By scene: a scene being loaded has its own world while the old one still runs.
    std::map<const Scene*, std::unique_ptr<BulletWorld>> worlds_;
};

} // namespace ly
