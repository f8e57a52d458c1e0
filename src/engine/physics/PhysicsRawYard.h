#pragma once
/// The bodies and constraints of the physics benchmark's yard (apart from the vehicles) in a bare
/// Bullet world: a static ground, boxes kept awake in a grid, trigger volumes among them and a
/// hook pendulum with a fixed-jointed load. No nodes, components or triggers calls: the baseline
/// the engine's own step is held against. No Bullet type shows here.
#include <memory>

namespace ly {

class PhysicsRawYard {
public:
    explicit PhysicsRawYard(int boxes, int triggers = 10, float h = 0.02f);
    ~PhysicsRawYard();
    void step();
    /// Height of the first box (to check that it stands on the ground).
    float firstBoxHeight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Where the yard puts box i and trigger i (shared with the engine-side scene of the benchmark).
void rawYardBoxPosition(int i, float& x, float& y, float& z);
void rawYardTriggerPosition(int i, float& x, float& y, float& z);

} // namespace ly
