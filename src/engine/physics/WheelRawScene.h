#pragma once
/// A yard of four-wheel vehicles on a static ground in a bare Bullet world, stepped with the
/// same wheel model as the engine but without nodes or components: the baseline that the
/// physics benchmarks hold the engine's own step against. No Bullet type shows here, so a
/// benchmark can use it without Bullet's headers.
#include <memory>

#include "platform/Math.h"

namespace ly {

class WheelRawScene {
public:
    /// vehicles of 1,500 kg in a row, 6 m apart, each on four wheels like the engine's tests.
    explicit WheelRawScene(int vehicles, float h = 0.02f);
    ~WheelRawScene();
    /// Sets the rear motor torque, the brake and the front steer of every vehicle.
    void drive(float motorTorque, float brakeTorque, float steerDegrees);
    void step();
    Vec3 position(int vehicle) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ly
