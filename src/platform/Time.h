#pragma once
/// Game time. Frame time = min(real frame time, 0.1 s) × time scale (fixed in headless runs).

namespace ly::Time {
/// Frame time in seconds; inside a physics step it is the fixed step.
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();      ///< the physics step h
double time();               ///< scaled game seconds since the scene started
double unscaledTime();
float timeScale();
void setTimeScale(float s);  ///< 0 freezes game time, physics and sequence waits
long frameCount();
bool inPhysicsStep();
} // namespace ly::Time
