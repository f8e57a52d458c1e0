#pragma once
/// A device that plays nothing but keeps every source's state as a sound card would: the clip
/// runs at its pitch, loops or ends after its length, one-shots end after theirs.
#include "engine/audio/AudioDevice.h"

namespace ly {

class SilentAudioDevice : public AudioDevice {
public:
    std::string name() const override { return "silent"; }
    void setListener(Vec3, Vec3, Vec3) override {}
    void update(AudioSource& source, const SourceMix&, float dt) override { advance(source, dt); }
    void endFrame() override {}
    void stopAll() override {}

    /// Moves a source's clip and one-shots on by dt seconds of clock time.
    static void advance(AudioSource& source, float dt);
    /// The clip part alone (a sound card that could not give the source a voice uses it).
    static void advanceClip(AudioSource& source, float dt);
};

} // namespace ly
