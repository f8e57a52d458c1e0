#pragma once
/// The bodies and constraints of the physics benchmark's yard (apart from the vehicles) in a bare
/// Bullet world: a static ground, boxes in a grid (kept awake, or left to fall asleep), trigger
/// volumes among them and a hook pendulum with a fixed-jointed load. No nodes, components or
/// trigger calls: the baseline the engine's own step is held against. No Bullet type shows here.
#include <memory>

namespace ly {

class PhysicsRawYard {
public:
    /// awake: every box is nudged and woken each step; otherwise the boxes rest and sleep.
    explicit PhysicsRawYard(int boxes, int triggers = 10, float h = 0.02f, bool awake = true);
    ~PhysicsRawYard();
    void step();
    /// Height of the first box (to check that it stands on the ground).
    float firstBoxHeight() const;
    /// How many boxes are asleep now.
    int sleepingBoxes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Where the yard puts box i (rows of 60, 2 m apart, up to 5000 on the ground) and trigger i (shared with the engine-side scene of the benchmark).
void rawYardBoxPosition(int i, float& x, float& y, float& z);
void rawYardTriggerPosition(int i, float& x, float& y, float& z);

} // namespace ly
