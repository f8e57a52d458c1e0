#pragma once
/// Where sources are heard: the sound card, or a silent device that only keeps their state.
#include <string>

#include "platform/Math.h"

namespace ly {

class AudioSource;

/// What the mixer hands the device for one source each frame.
struct SourceMix {
    float gain = 1;         ///< volume with mute and group mute applied
    Vec3 position;          ///< world position to place it at (listener's when 2D)
    bool headRelative = true; ///< heard as is, wherever the listener is
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// "silent" or the sound card's name.
    virtual std::string name() const = 0;
    virtual void setListener(Vec3 position, Vec3 forward, Vec3 up) = 0;
    /// Once a frame per source: plays what the source asks for and brings its state up to date;
    /// dt is the real time that passed since the last frame.
    virtual void update(AudioSource& source, const SourceMix& mix, float dt) = 0;
    /// After every source was updated: sounds of sources not seen this frame stop.
    virtual void endFrame() = 0;
    /// Stops everything (the scene goes away).
    virtual void stopAll() = 0;
};

} // namespace ly
